/*
 * Makes the site editor reachable: a window factory where the program has forms, and two port
 * functions in either case.
 */
#include "siteeditor/ConnectSiteEditor.h"

#include <memory>

#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectSiteEditor(ProgramState& s) {
  if (s.forms) s.forms->Register<frmSiteEditor>([&s] { return std::make_unique<frmSiteEditor>(*s.host, s); });
  s.ports.siteEditor.showSiteEditor = ShowSiteEditor;
  s.ports.siteEditor.refreshWeb = RefreshWebAfterUpdate;
}

}  // namespace kvt
