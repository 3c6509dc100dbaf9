#pragma once
// The checks of "Next": the student, the staff code, the codes and the
// date of one slip. Every check runs before a line is made, so a slip that
// fails leaves the grid as it was (no continuation line of a slip without
// its full line).

#include <optional>
#include <string>

#include "entry/lines/EntryRow.h"

namespace kvt {

struct ProgramState;

enum class EntryBox { None, Student, Staff, Codes, Date };

// A failed check: the warning label's text, the box that takes the focus
// and the highlight, and whether the window beeps. A silent stop (the
// lookup's own dialogs said it) has no warning and no box.
struct EntryProblem {
  std::string warning;
  EntryBox box = EntryBox::None;
  bool beep = false;
};

// The student box's text: a name (it has a blank; first name first) goes
// through the student lookup with its dialogs, a single word is an ID.
// The student cell's text, or the problem.
struct StudentCell {
  std::optional<std::string> cell;
  EntryProblem problem;
};
StudentCell ResolveEntryStudent(ProgramState& s, const std::string& typed);

// The staff box's text: its first four characters after leading blanks,
// trimmed; an unknown code of letters and digits goes to "Staff Code Not
// Found". The staff cell (the code blank-padded to 4), or the problem.
struct StaffCell {
  std::optional<std::string> cell;
  EntryProblem problem;
};
StaffCell ResolveEntryStaff(ProgramState& s, const std::string& typed);

// The mode's code string and texts (MinorEntryMode).
struct EntryCodes {
  std::string codes;
  std::vector<std::string> names;
  bool minor = false;
  std::string NameOf(char code) const;
};
EntryCodes ModeCodes(const ProgramState& s);

// The codes typed (upper-cased, trimmed): each must be one of the mode's.
// The codes in order, or the problem of the first bad one found from the
// last character back, as the window always reported it.
struct SlipCodes {
  std::string codes;
  EntryProblem problem;
  bool ok() const { return problem.box == EntryBox::None; }
};
SlipCodes CheckSlipCodes(const EntryCodes& mode, const std::string& typed);

// The rows one slip adds at the top of the grid, top first: its full line,
// then a continuation line per further code.
struct SlipParts {
  std::string date;  // the date box's first five characters
  std::string student, staff, codes;
  std::string time, location;  // with times and locations
};
EntryRows SlipRows(const EntryCodes& mode, const SlipParts& slip);

// Whether the date box holds a date (a text without a year takes the
// school year's).
bool EntryDateValid(const ProgramState& s, const std::string& text);

}  // namespace kvt
