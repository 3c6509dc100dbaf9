#pragma once
// The first-launch windows (installation choices, upgrade, working
// directory) registered and their start-up port members filled.

namespace kvt {

struct ProgramState;

void ConnectFirstLaunch(ProgramState& s);

}  // namespace kvt
