#pragma once
// A fresh start or a forced level on the student in CurrentRecord, the
// record left unwritten: the caller writes it alone or with many others.

#include "data/HistoryEntry.h"

namespace kvt {

struct ProgramState;

// A fresh start also empties the ladder (ConsequenceByte 0, the second
// mark of LevelMarks cleared). False when the history cannot grow.
bool PutLevelEntry(ProgramState& s, const HistoryEntry& entry);

}  // namespace kvt
