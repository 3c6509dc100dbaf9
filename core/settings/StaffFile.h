#pragma once
// teacher.dat: one staff line a member ("<key><code>[*]"), ended by the
// line "zzzzzz"; every line up to it is read (no fixed count).

namespace kvt {

struct ProgramState;

inline constexpr const char* kStaffFile = "teacher.dat";

// Reads StaffTable, each line lower-cased. A file that ends before the
// line "zzzzzz" is repaired, which ends the program; one that cannot be
// read ends it with the fatal-error message.
void LoadStaffTable(ProgramState& s);

// RepairTeacherData: rewrites teacher.dat without its empty lines, ending
// in "zzzzzz", tells the user to restart and ends the program. A rewrite
// that fails says so (file, folder, cause), leaving the file as it was.
[[noreturn]] void RepairTeacherData(ProgramState& s);

}  // namespace kvt
