#include "entry/served/ConnectServed.h"

#include <memory>

#include "core/services/PortCalls.h"
#include "entry/served/frmMarkConsServed.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectServed(ProgramState& s) {
  if (s.forms) s.forms->Register<frmMarkConsServed>([&s] { return std::make_unique<frmMarkConsServed>(*s.host, s); });
  auto& command = s.recordScreen.seams.command;
  command = [earlier = command](ProgramState& st, const std::string& button) {
    if (button == "Command3") {  // "&Served Consequence"
      ShowMarkConsServed(st);
    } else {
      OpenWindow(st, earlier, button);
    }
  };
}

}  // namespace kvt
