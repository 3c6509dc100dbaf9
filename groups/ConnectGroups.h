#pragma once

namespace kvt {

struct ProgramState;

// Registers the groups windows and fills s.ports.groups.
void ConnectGroups(ProgramState& s);

}  // namespace kvt
