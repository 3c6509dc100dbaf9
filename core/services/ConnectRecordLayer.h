#pragma once
// Joins the record layer to the screen once a host is attached: the shared
// windows, the lookup windows, and the seams the record layer calls.

namespace kvt {

struct ProgramState;

void ConnectRecordLayer(ProgramState& s);

}  // namespace kvt
