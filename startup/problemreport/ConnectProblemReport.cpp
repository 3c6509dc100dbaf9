/*
 * Hooks Blab into the start-up port so callers reach it there.
 */
#include "startup/problemreport/ConnectProblemReport.h"

#include "startup/problemreport/ProblemReport.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectProblemReport(ProgramState& s) { s.ports.startup.blab = Blab; }

}  // namespace kvt
