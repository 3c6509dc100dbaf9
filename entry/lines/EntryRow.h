#pragma once
// One row of the entry window's grid as plain values: a slip's full line
// (date, student, staff, first code) or a continuation line for each
// further code (only the code and its text). The window maps its grid to
// these rows and back; the checks and "Done" work on the rows.

#include <string>
#include <vector>

namespace kvt {

struct EntryRow {
  std::string date;         // five characters, "" on a continuation line
  std::string student;      // "[" + ID + "] " + name, or the name alone
  std::string staff;        // StaffCode, blank-padded to 4
  std::string code;         // one code character
  std::string description;  // the code's text; "" ends the batch
  std::string time, location;
  std::string note;  // a NoteDraft path; continuation lines: four blanks first

  bool IsFullLine() const { return !student.empty(); }
  bool EndsBatch() const { return description.empty(); }
};

using EntryRows = std::vector<EntryRow>;  // the grid from the top

}  // namespace kvt
