#pragma once
// Fills the entry port (state/ports/EntryPort.h) and registers the entry
// window.

namespace kvt {

struct ProgramState;

void ConnectEntry(ProgramState& s);

}  // namespace kvt
