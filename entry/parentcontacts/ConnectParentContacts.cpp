/*
 * Registers a factory for the window when a form registry exists, and points two entry ports at
 * the functions that open it in either mode.
 */
#include "entry/parentcontacts/ConnectParentContacts.h"

#include <memory>

#include "core/services/PortCalls.h"
#include "entry/parentcontacts/frmParentContacts.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectParentContacts(ProgramState& s) {
  if (s.forms) s.forms->Register<frmParentContacts>([&s] { return std::make_unique<frmParentContacts>(*s.host, s); });
  s.ports.entry.parentContacts = ShowParentContacts;
  s.ports.entry.showParentContactKinds = ShowParentContactKinds;
}

}  // namespace kvt
