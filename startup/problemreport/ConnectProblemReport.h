#pragma once
// Fills the start-up port's problem report (blab).

namespace kvt {

struct ProgramState;

void ConnectProblemReport(ProgramState& s);

}  // namespace kvt
