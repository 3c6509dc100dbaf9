#pragma once
// A Full Networking station set up for the role it logged on with, by the
// first three letters of NetUserStatus: an Editor and a Subscriber rescue
// their unpublished records, then every role but the Publisher (and a
// station that is down) copies the published set down, gets its share of
// the main window's ten buttons and has its timers armed. ddrs.off left
// from another day goes first. A rescue that could not be written keeps
// the copy-down back, so no record the Publisher lacks is overwritten.

namespace kvt {

struct ProgramState;

void SetUpForRole(ProgramState& s);

}  // namespace kvt
