#pragma once
// The record screen's own student (RecordScreenState::shown). Nobody else
// keeps it in step: every write, re-sort or swap of maindata.dat moves the
// student file's stamps, and the screen reads its student again when it
// next looks (core/records/CopyOnFile.h, the same rule as the record
// buffer's): after an opening (a re-sort, a file replaced) the number may
// name another record, and the student is found again by ID, by name when
// the ID is blank.

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

// The screen takes the student as read now.
void TakeScreenStudent(ProgramState& s, const StudentOnFile& student);

// The screen's student as the file holds it now; record number 0 when the
// screen shows no one or the student is no longer in the file.
StudentOnFile ScreenStudentNow(ProgramState& s);

// The original routines the screen calls (the standing, the history's
// room, the owed boxes) work on the record buffer: it is given the
// screen's student as the file holds it now. False when there is none (the
// buffer is then left alone).
bool BufferScreenStudent(ProgramState& s);

// After those routines wrote through the buffer: the screen takes the
// buffer's student back.
void TakeBufferOnScreen(ProgramState& s);

// The screen shows no one (it closed).
void ScreenShowsNoOne(ProgramState& s);

}  // namespace kvt
