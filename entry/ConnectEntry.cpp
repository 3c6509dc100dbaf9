/*
 * Wires discipline entry into the program state by filling slots of the entry port and letting the
 * other window groups connect themselves. The port lambdas capture nothing and work on the state
 * handed to them, while the window factory keeps a reference to s, so s must outlive it.
 */
#include "entry/ConnectEntry.h"

#include <memory>

#include "core/services/PortCalls.h"
#include "entry/admin/windows/frmDirectAssign.h"
#include "entry/contacthome/frmContactHome.h"
#include "entry/parentcontacts/ConnectParentContacts.h"
#include "entry/served/ConnectServed.h"
#include "entry/tnl/frmEditLocations.h"
#include "entry/windows/frmInfractions.h"
#include "entry/windows/frmWrongTeach.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectEntry(ProgramState& s) {
  // s.host is dereferenced when a window is built, not here; without s.forms only this
  // registration is skipped.
  if (s.forms) s.forms->Register<frmInfractions>([&s] { return std::make_unique<frmInfractions>(*s.host, s); });
  s.ports.entry.showInfractions = ShowInfractions;
  s.ports.entry.showWrongTeach = ShowWrongTeach;
  ConnectContactHome(s);
  ConnectDirectAssign(s);
  ConnectTimeAndLocationWindows(s);
  ConnectServed(s);
  ConnectParentContacts(s);
  s.ports.entry.closeDirectAssign = [](ProgramState& st) {
    if (auto* assign = ExistingWindow<frmDirectAssign>(st)) assign->Unload();
  };
  s.ports.entry.entryWindowShown = [](ProgramState& st) { return WindowShown<frmInfractions>(st); };
}

}  // namespace kvt
