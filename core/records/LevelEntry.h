#pragma once
// A fresh start or a forced level on a student's record, the record left
// unwritten: the caller writes it alone or with many others.

#include "data/HistoryEntry.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

// A fresh start also empties the ladder (ConsequenceByte 0, the second
// mark of LevelMarks cleared). False when the history cannot grow.
bool PutLevelEntry(ProgramState& s, StudentRecord& record, const HistoryEntry& entry);
// The same on CurrentRecord.
bool PutLevelEntry(ProgramState& s, const HistoryEntry& entry);

}  // namespace kvt
