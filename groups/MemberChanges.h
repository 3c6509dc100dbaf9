#pragma once
// Changing who belongs to a listed group. Membership lives in the
// records: a flag letter, the roll or advisor key, the ethnic code. Each
// change of one student is one record write, and its requests to the
// Publisher follow the write, so a change that cannot be written is never
// sent. Changes to many students are committed together.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "groups/MemberList.h"

namespace kvt {

struct ProgramState;

// The list kind of the groups window's option: 1 flag, 2 roll, 3 advisor,
// 4 ethnic code; None for every other option.
enum class MemberListKind { None = 0, Flag = 1, Roll = 2, Advisor = 3, Ethnic = 4 };
MemberListKind MemberListKindOf(const GroupChoice& choice);

// Add only where adding changes something (a flag, roll, advisor or ethnic
// list; never the whole school or the slip maker's list). Remove and
// Remove All only on a plain flag list: on a complement or a sampled list
// the listed students are not the holders of one letter.
bool OffersAdd(const GroupChoice& choice);
bool OffersRemove(const GroupChoice& choice);

// A row of the member grid: the name in comma form and the ID as shown.
struct ListedStudent {
  std::string name;
  std::string id;
};
// The row's student (by the ID when it has one); nothing when nobody
// matches. The lookup leaves the student found in the record buffer.
std::optional<StudentOnFile> FindListedStudent(ProgramState& s, const ListedStudent& row);

enum class AddEnd {
  Added,          // written (the register may have had no room left)
  AlreadyMember,  // nothing to write
  UnknownStaff,   // the list's staff code is not in the staff table
};
// The student joins the choice's group; clearWithdrawn first takes out
// the first "W". The record is written once and student takes it;
// FileError when the write fails: nothing posted, student as it was.
AddEnd AddToGroup(ProgramState& s, StudentOnFile& student, const GroupChoice& choice, bool clearWithdrawn);

// SendFlagsToNet: the record's student with this register to the Publisher
// (FLG ">") on an Editor or Contributor; nothing on the Publisher or a
// lone station; the privileges notice on any other role.
void SendFlagsToNet(ProgramState& s, const StudentRecord& record, const std::string& flagRegister);

// The first occurrence of letter in the student's register made "?" and
// written; false when it held none.
bool RemoveFlagFrom(ProgramState& s, StudentOnFile& student, char letter);

// Auto Fill: every student of the roll keyed rollKey given advisorKey;
// committed together. The number changed.
std::size_t FillAdvisorFromRoll(ProgramState& s, const std::string& rollKey, const std::string& advisorKey);

// Closing a threshold list: each listed student found in record order
// (name and ID, trailing blanks aside); on "Returning to QX1" the first
// "*", "|", "[" and "]" cleared, else "*" into the first "?". Committed
// together; the number of students changed.
std::size_t ClearThresholdMarks(ProgramState& s, const std::vector<ListedStudent>& rows, bool returning);

// The hidden delete: each listed student found is named "zzz zzz", with
// its exceptions.tmp line, all in one crash-safe step; then the file is
// put in order and j lowered. Students not found are skipped. The number
// deleted.
std::size_t DeleteListedStudents(ProgramState& s, const std::vector<ListedStudent>& rows);

}  // namespace kvt
