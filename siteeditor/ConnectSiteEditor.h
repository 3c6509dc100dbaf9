#pragma once

namespace kvt {

struct ProgramState;

// Registers the site editor's window and fills s.ports.siteEditor.
void ConnectSiteEditor(ProgramState& s);

}  // namespace kvt
