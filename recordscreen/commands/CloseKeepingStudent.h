#pragma once
// Closing the record screen without losing the student shown on it.

namespace kvt {

struct ProgramState;

// Unloads the record screen (its Close) and puts CurrentRecordNo back to
// where the student in the buffer now stands; the buffer is kept as it
// was, so work not yet written stays.
void CloseRecordScreenKeepingStudent(ProgramState& s);

}  // namespace kvt
