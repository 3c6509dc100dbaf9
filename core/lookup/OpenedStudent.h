#pragma once
// A window beside the record screen opens for one student and acts later:
// by then the screen may show another student, or be closed (Close may put
// the file into name order). The window keeps the record it opened for and
// makes that student current again before it writes.

#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

// Whether the buffer (at a record number) still holds this student: the
// same trimmed ID, or the same name when the ID is blank.
bool BufferHoldsStudent(ProgramState& s, const StudentRecord& opened);

// The student found again (FindStudentAgain) and read from the file into
// the buffer with its record number; false, buffer untouched, when gone.
bool ReadStudentAgain(ProgramState& s, const StudentRecord& opened);

// Last year's record on the screen (its buffer read-only): nothing may be
// recorded on it; the user is told.
bool RefusedOnLastYearsRecord(ProgramState& s, const char* title);

inline constexpr const char* kLastYearsRecord =
    "This is last year's record: nothing can be recorded on it. Please show this year's record first.";

inline constexpr const char* kStudentGone =
    "This student's record could not be found again. Nothing was recorded.";

}  // namespace kvt
