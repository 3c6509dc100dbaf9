#pragma once
// Test4ShutDownLog: the trace of a run that stopped early (ShutDown.log in
// the program folder) is copied into this start's trace and removed.

namespace kvt {

struct ProgramState;

void Test4ShutDownLog(ProgramState& s);

}  // namespace kvt
