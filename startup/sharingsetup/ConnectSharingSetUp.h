#pragma once
// The sharing-path set-up's members of the sharing port: the preparation
// of the working-directory window and its "Set Sharing Path".

namespace kvt {

struct ProgramState;

void ConnectSharingSetUp(ProgramState& s);

}  // namespace kvt
