#pragma once
// The record screen's "&Served Consequence" (Command3) opens
// frmMarkConsServed; the other buttons go on to the earlier handler.

namespace kvt {

struct ProgramState;

void ConnectServed(ProgramState& s);

}  // namespace kvt
