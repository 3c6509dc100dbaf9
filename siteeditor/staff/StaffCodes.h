#pragma once
// The staff-code page's work on the lines of teacher.dat, apart from its
// window: the list it shows, the exempt mark and the removal of a code.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kStaffEndLine = "zzzzzz";

// Each line up to "zzzzzz" (blanks at both ends dropped) that sorts before
// it, from its third character on: an exempt code keeps its "*".
std::vector<std::string> StaffListItems(const std::vector<std::string>& teacherLines);

// A listed code without its "*", or with one added.
std::string ExemptToggled(const std::string& item);
// The code of a listed item, its "*" aside.
std::string StaffCodeOfItem(const std::string& item);

// teacher.dat through "zzzzzz", each line whose listed item is `item`
// rewritten as its key followed by newText.
std::vector<std::string> WithItemRewritten(const std::vector<std::string>& teacherLines, const std::string& item,
                                           const std::string& newText);
// teacher.dat through "zzzzzz" without the line of key and code (its "*"
// aside). Another code that shares the key stays.
std::vector<std::string> WithoutStaffLine(const std::vector<std::string>& teacherLines, const std::string& key,
                                          const std::string& code);

// teacher.dat rewritten (a work file renamed over it) with the item's line
// changed, or without the line of key and code; then the staff table is
// read again. A FileError leaves the file as it was and goes to the caller.
void RewriteStaffItem(ProgramState& s, const std::string& item, const std::string& newText);
void RemoveStaffLine(ProgramState& s, const std::string& key, const std::string& code);

// Codes that mean something to the rest of the program.
bool IsSpecialStaffCode(const std::string& code);

// The printed list: codes in columns of `perColumn` from the top line.
struct StaffColumns {
  int columns = 1;
  int perColumn = 0;
};
StaffColumns StaffPrintColumns(int codes);

}  // namespace kvt
