#pragma once
// The web engine's members of the sharing port.

namespace kvt {

struct ProgramState;

// renderListPage, publishWeb and testHtmlOK.
void ConnectWebPages(ProgramState& s);

}  // namespace kvt
