#pragma once

namespace kvt {

struct ProgramState;

// Registers the analysis window and fills s.ports.analysis.
void ConnectAnalysis(ProgramState& s);

}  // namespace kvt
