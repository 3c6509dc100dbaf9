#pragma once
// Joins the record layer to the screen once a host is attached: the shared
// windows and the lookup windows are made known to the window registry.

namespace kvt {

struct ProgramState;

void ConnectRecordLayer(ProgramState& s);

}  // namespace kvt
