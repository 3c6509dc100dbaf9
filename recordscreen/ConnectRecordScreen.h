#pragma once
// Wires the record screen into the program: its window, Video for every
// caller and the main window's Student Record.

namespace kvt {

struct ProgramState;

void ConnectRecordScreen(ProgramState& s);

}  // namespace kvt
