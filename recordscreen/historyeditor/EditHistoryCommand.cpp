#include "recordscreen/historyeditor/EditHistoryCommand.h"

#include <memory>
#include <utility>

#include "core/services/PortCalls.h"
#include "recordscreen/historyeditor/frmEditCodeDialogs.h"
#include "recordscreen/historyeditor/frmEditHistory.h"
#include "state/ProgramState.h"

namespace kvt {

EditHistoryCommand EditHistoryCommandBefore(EditHistoryCommand earlier) {
  return [earlier = std::move(earlier)](ProgramState& s, const std::string& button) {
    if (button == "Command2") {
      ShowEditHistory(s);
      return;
    }
    OpenWindow(s, earlier, button);
  };
}

void RegisterHistoryEditor(ProgramState& s) {
  if (!s.forms) return;
  s.forms->Register<frmEditHistory>([&s] { return std::make_unique<frmEditHistory>(*s.host, s); });
  s.forms->Register<frmEditInfraction>([&s] { return std::make_unique<frmEditInfraction>(*s.host, s); });
  s.forms->Register<frmEditTimeOut>([&s] { return std::make_unique<frmEditTimeOut>(*s.host, s); });
}

}  // namespace kvt
