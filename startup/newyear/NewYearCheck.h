#pragma once
// IsThisNewYear: on every start with current data (and when the data
// folder is missing) this year's folder is found or made beside the data
// folder, filled from the shared folder or the installation choices, a
// folder is picked from MultiDir.txt, a pending installation (bump.tmp)
// carries last year's settings over, the *.kvt files become the .dat files,
// and a data folder that is not this year's is labelled as an archive.

#include "state/ports/StartupPort.h"

namespace kvt {

struct ProgramState;

StartUpNext IsThisNewYear(ProgramState& s);

// The runs of IsThisNewYear one launch may make (each pass of the start-up
// makes one or two); past them the start-up ends with a message.
inline constexpr int kNewYearRunLimit = 20;

}  // namespace kvt
