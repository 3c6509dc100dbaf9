#include "entry/parentcontacts/ConnectParentContacts.h"

#include <memory>

#include "core/services/PortCalls.h"
#include "entry/parentcontacts/frmParentContacts.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectParentContacts(ProgramState& s) {
  if (s.forms) s.forms->Register<frmParentContacts>([&s] { return std::make_unique<frmParentContacts>(*s.host, s); });
  auto& command = s.recordScreen.seams.command;
  command = [earlier = command](ProgramState& st, const std::string& button) {
    if (button == "Command4") {  // "Record Parent &Contacts"
      ShowParentContacts(st);
    } else {
      OpenWindow(st, earlier, button);
    }
  };
  s.ports.entry.showParentContactKinds = ShowParentContactKinds;
}

}  // namespace kvt
