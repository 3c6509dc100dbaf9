#pragma once
// The record rescue switched off or on for every station of the shared
// folder (ddrs.off there), by the Publisher or a Subscriber; each switch
// leaves a line in the Publisher's log.

#include <string>

namespace kvt {

struct ProgramState;

// The Publisher's and the Subscriber's status words hold "ub".
bool MaySwitchDdrs(const std::string& netUserStatus);

// ddrs.off in the shared folder (the data folder while the station works alone).
std::string DdrsOffPath(const ProgramState& s);

// Each returns whether ddrs.off is there afterwards (the On button's
// state). A station that may not switch changes and shows nothing; a
// failed write is told and the state stays as it was.
bool TurnDdrsOff(ProgramState& s);
bool TurnDdrsOn(ProgramState& s);

// Synchronize Comments: the sharing subsystem's step, only with a shared folder.
void SynchCommentsNow(ProgramState& s);

}  // namespace kvt
