#pragma once

namespace kvt {

struct ProgramState;

// Registers the utilities window and fills s.ports.maintenance.
void ConnectMaintenance(ProgramState& s);

}  // namespace kvt
