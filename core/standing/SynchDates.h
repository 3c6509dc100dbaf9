#pragma once
// Puts the whole history of the student in CurrentRecord, record and
// extension chain, back into date order (newest first) and spreads it over
// the same extension records again.

namespace kvt {

struct ProgramState;

// Entries of the kinds W, X, Y, Z and V (either case) are dropped, and
// restart markers too while DropRestartEntries is on. Writes the record
// and each extension record whose text changed. A record holding
// "GetModul" ends the program after its Log.dat block and message. A
// damaged link leaves the history untouched and is reported.
void SynchDates(ProgramState& s);

}  // namespace kvt
