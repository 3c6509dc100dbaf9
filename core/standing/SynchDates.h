#pragma once
// Puts the whole history of a student, record and extension chain, back
// into date order (newest first) and spreads it over the same extension
// records again.

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;

// Entries of the kinds W, X, Y, Z and V (either case) are dropped, and
// restart markers too while DropRestartEntries is on. Writes the record
// and each extension record whose text changed. A record holding
// "GetModul" ends the program after its Log.dat block and message. A
// damaged link leaves the history untouched and is reported.
// This form sorts CurrentRecord and writes it to CurrentRecordNo (not when 0).
void SynchDates(ProgramState& s);
// The same on the given student, written to its record number; the record
// screen's buffer takes it when it shows that record.
void SynchDates(ProgramState& s, StudentOnFile& student);
// The same sort of a history held on the record alone, in record and
// written nowhere (a pass that stores the record itself). False, record as
// it was, when the history goes on into extension records (SynchDates
// sorts and writes those) or its damage was reported.
bool SortHistory(ProgramState& s, StudentRecord& record);

}  // namespace kvt
