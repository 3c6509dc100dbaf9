#pragma once

namespace kvt {

struct ProgramState;

// Registers the roster's windows and fills s.ports.roster.
void ConnectRoster(ProgramState& s);

}  // namespace kvt
