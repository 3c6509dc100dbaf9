#pragma once
// Wires workstation sharing into the program: the members of the sharing
// port that this subsystem fills (the sharing-path set-up fills its own
// two from the start-up).

namespace kvt {

struct ProgramState;

void ConnectSharing(ProgramState& s);

}  // namespace kvt
