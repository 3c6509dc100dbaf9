#pragma once
// The start's step for the year's time-and-location lists: a year without
// its folder takes last year's lists, or those the installed data set
// brought (arc.TnL-*.txt).

namespace kvt {

struct ProgramState;

// The folder is made whole under a work name of this computer and renamed
// into place, so a start cut anywhere leaves no folder (the next start
// makes it again) or the whole one, and a station that made it at the same
// moment keeps its own.
void TimeAndLocation(ProgramState& s);

}  // namespace kvt
