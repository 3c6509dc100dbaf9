#pragma once
// teacher.dat: one staff line a member ("<key><code>[*]"), ended by the
// line "zzzzzz"; every line up to it is read (no fixed count).

namespace kvt {

struct ProgramState;

inline constexpr const char* kStaffFile = "teacher.dat";

// Reads StaffTable, each line lower-cased. A file that ends before the
// line "zzzzzz" is repaired, and the program runs on; one that cannot be
// read ends it with the fatal-error message.
void LoadStaffTable(ProgramState& s);

// RepairTeacherData: keeps a dated copy of teacher.dat, rewrites it
// without its empty lines and lines of control bytes, ending in "zzzzzz",
// says so (file, folder, the copy) and the program runs on with the
// repaired table. A copy or rewrite that fails says so too, and the file
// is left as it was.
void RepairTeacherData(ProgramState& s);

}  // namespace kvt
