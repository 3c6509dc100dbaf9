#pragma once
// Fills the start-up port's diagnostics: the rights test, the left-over
// shutdown log, the support files, the system report, the host name and
// the data-folder listing.

namespace kvt {

struct ProgramState;

void ConnectDiagnostics(ProgramState& s);

}  // namespace kvt
