#pragma once
// Wires the printing of the day's work into the program: its windows in
// the forms registry and the main window's three print buttons.

namespace kvt {

struct ProgramState;

void ConnectPrinting(ProgramState& s);

}  // namespace kvt
