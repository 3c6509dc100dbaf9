#pragma once
// A new staff code into the staff table and teacher.dat, as the staff-code
// dialog's ADD does it (and the Publisher's handling of a requested code
// through it). A staff code becomes a file name elsewhere
// (VerboseStaff\<code>.txt), so only letters and digits are ever added.

#include <string>

namespace kvt {

struct ProgramState;

// Lower-cased, not empty and only a to z and 0 to 9: a code that may be
// added or typed.
bool IsStaffCodeText(const std::string& code);

enum class StaffAddEnd {
  Added,
  AlreadyListed,        // the code's key is given; nothing written
  Empty,                // empty or beginning with a blank: nothing done
  NotLettersAndDigits,  // refused
  TooLong,              // refused: more than the code field holds
  NoKeyLeft,            // every key of its letter is taken
};

struct StaffAdd {
  StaffAddEnd end;
  std::string key;  // Added, AlreadyListed
  std::string code;  // as stored: 4 characters, lower case, blank-padded
};

// The staff table read from teacher.dat when it is not loaded (holds no
// end row).
void EnsureStaffTableLoaded(ProgramState& s);

// Inserts the code's row by the key rule and rewrites teacher.dat from the
// table (rows 1 to the end row) through a work file, so a crash leaves the
// old or the new file. The table in memory changes only once the file is
// in place: a FileError leaves both as they were and goes to the caller.
// A table that is not loaded (no end row) is read from teacher.dat first.
StaffAdd AddStaffCode(ProgramState& s, const std::string& typed);

// After an add: an Editor or a Contributor asks the Publisher by an STF
// request to add the code too; the Publisher and a station that works
// alone send nothing; any other role gets the privileges warning and
// nothing is sent. File errors of the request go to the caller.
void ShareStaffCode(ProgramState& s, const std::string& storedCode);

}  // namespace kvt
