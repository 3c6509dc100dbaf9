#pragma once
// Opening a data folder: the student and extension files stay open for the
// run, their end marker and tail are settled, the side files are taken over
// and the tables of the school are loaded.

#include <cstdint>

namespace kvt {

struct ProgramState;

// OpenFiles: (re)opens maindata.dat and extend.dat of the current folder,
// repairs what it can, sets j, loads StaffTable and the level titles,
// puts the students in order (not while School holds "skip check") and
// finds the current student again: CurrentRecordNo is that student's new
// number, or 0 when none was current or it cannot be found. Steps that
// cannot go on end the program.
void OpenFiles(ProgramState& s);

// The count of the opening: j := the last record before the end marker
// and the deleted records gathered in front of it (names beginning with
// a control character there become deleted records too).
void CountStudents(ProgramState& s);

// The student and extension files closed, as a tool does before it
// replaces or copies them; OpenFiles opens them again.
void CloseDataFiles(ProgramState& s);

}  // namespace kvt
