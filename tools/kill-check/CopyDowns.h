#pragma once
// The copies the start makes from the shared folder onto names it reads:
// site.dat, NZ.dat, the year's time-and-location lists and the student
// file's copy engine, each killed at a random moment of the copy.

#include <random>

#include "tools/kill-check/KillRun.h"

namespace kvt::killcheck {

// After each kill every live file must hold its old bytes or the whole
// copy, and the start (the copy made again where the program makes it)
// must get through and leave the whole copy. A torn file counts as lost.
// False when a run without a kill did not get through.
bool RunCopyDowns(int runs, std::mt19937& random, Tally& tally);

}  // namespace kvt::killcheck
