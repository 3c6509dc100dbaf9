#pragma once
// The killed runs of one day operation, and of stations sharing a folder.

#include <random>

#include "tools/kill-check/KillRun.h"
#include "tools/kill-check/Operations.h"

namespace kvt::killcheck {

// After each kill the start, and the step that takes the work up again;
// then every student must hold what it held before the operation or what
// the operation gives it, each entry once. False when a run without a kill
// did not get through.
bool RunDayOperation(const Operation& op, int runs, std::mt19937& random, Tally& tally);

// Editors exporting while a Publisher loads and posts, one of them killed;
// over a local folder or the private network share (not run, saying why,
// where the machine has none).
bool RunStations(int stations, int runs, bool overNetworkShare, std::mt19937& random, Tally& tally);

// Editors posting requests of every unattended kind while the Publisher
// passes, one station killed; over a local folder or the network share.
bool RunRequestStations(int stations, int runs, bool overNetworkShare, std::mt19937& random, Tally& tally);

// The start-up's sort and repair of a student file that needs work.
bool RunStartUpResort(int runs, int students, std::mt19937& random, Tally& tally);

}  // namespace kvt::killcheck
