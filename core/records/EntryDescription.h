#pragma once
// The text that names what a history entry's item code stands for.

#include <string>

#include "data/HistoryEntry.h"

namespace kvt {

struct ProgramState;

// entry: the whole 8-character entry; code: its item code (the caller's,
// which may differ from entry.Code() for minors read as infractions).
// A "$" missing from InfractionCodes has the step-up code added through
// to site.dat (SetUpBumpOption) once, then is looked up again.
std::string EntryDescription(ProgramState& s, const HistoryEntry& entry, char code);
// The same put at the end of out: a pass over every entry keeps one buffer.
void AppendEntryDescription(ProgramState& s, const HistoryEntry& entry, char code, std::string& out);

}  // namespace kvt
