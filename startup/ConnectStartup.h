#pragma once
// Joins the start-up subsystem to the program: its windows are made known
// to the window registry and it fills its port (state/ports/StartupPort.h)
// with the pieces built so far.

namespace kvt {

struct ProgramState;

void ConnectStartup(ProgramState& s);

}  // namespace kvt
