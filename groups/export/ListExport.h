#pragma once
// The member list as a CSV file or a web list: its heading line, one line
// a member, the names the export dialog proposes and the web-folder names
// of a list and of a teacher's class list. Every field goes through the one
// CSV writer, so a name or status holding a comma, a quote or a line end
// stays one field.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "groups/MemberList.h"
#include "platform/text/CsvText.h"

namespace kvt {

inline constexpr std::size_t kRollColumn = 5, kAdvisorColumn = 6;

// A list of all rolls or all advisors, which may be split a teacher a list.
inline bool IsAllGroups(GroupKind kind) { return kind == GroupKind::AllRolls || kind == GroupKind::AllAdvisors; }
// The grid column of the teacher's code such a list splits at.
inline std::size_t GroupCodeColumn(GroupKind kind) {
  return kind == GroupKind::AllRolls ? kRollColumn : kAdvisorColumn;
}

// Which grid columns (2 phone .. 10 status) the user checked.
using ChosenColumns = std::array<bool, kMemberColumns>;

struct ListHeadingWords {
  std::string phone = "Phone";  // PhoneWord
  std::string level = "Quorin Level";
  std::string grade = "Grade";  // GradeWord with the site's word set, else "Grade"
};

// "Last Name,First Name" and the heading of each chosen column.
std::string ListHeadingLine(const ListHeadingWords& words, const ChosenColumns& chosen);

// The name as the grid shows it, in two fields (last name; the first name
// with its leading blank), and each chosen cell as the grid shows it.
std::string ListMemberLine(const MemberRow& row, const ChosenColumns& chosen, CsvFormulas formulas);

// The file name the export dialog proposes for a list title: "Roll Group:
// Smith" -> "RollGroup-Smith"; "Current status: owes 2" -> "owes2".
std::string ProposedListName(const std::string& title);

// The name box's text as a file name: ":" becomes "-"; nothing when it
// could not be one plain file name (a separator, "..", a wildcard).
std::optional<std::string> ListFileName(const std::string& typed);

// The two letters after "flag.": today's day number plus days, or "XX"
// for a list never removed.
std::string WebListExpiry(int todayNumber, int days);

// "flag." + expiry + name + ".txt" in the web folder.
std::string WebListFile(const std::string& webPath, const std::string& expiry, const std::string& name);

// The class list of one teacher beside a web list: "flag." + the expiry of
// webList + code + "'s class list.txt"; nothing when the code cannot be
// part of a plain file name.
std::optional<std::string> ClassListFile(const std::string& webList, const std::string& code);

// The rows in runs of one group code (grid column codeColumn), in order.
struct CodeRun {
  std::string code;
  std::size_t first = 0, end = 0;
};
std::vector<CodeRun> RunsByCode(const std::vector<MemberRow>& rows, std::size_t codeColumn);

}  // namespace kvt
