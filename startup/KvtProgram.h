#pragma once
// Starting KVT on a program state with a host attached: the windows are
// registered, the ports are connected, the main window is loaded (the
// start-up runs) and shown.

namespace kvt {

struct ProgramState;

void StartKvt(ProgramState& s);
// The same without the showing.
void PrepareKvt(ProgramState& s);

}  // namespace kvt
