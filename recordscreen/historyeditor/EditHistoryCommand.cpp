/*
 * Gives the form registry one factory each for the editor window and its two code dialogs; the
 * factories hold the program state by reference, so it must outlive them.
 */
#include "recordscreen/historyeditor/EditHistoryCommand.h"

#include <memory>

#include "recordscreen/historyeditor/frmEditCodeDialogs.h"
#include "recordscreen/historyeditor/frmEditHistory.h"
#include "state/ProgramState.h"

namespace kvt {

void RegisterHistoryEditor(ProgramState& s) {
  if (!s.forms) return;
  s.forms->Register<frmEditHistory>([&s] { return std::make_unique<frmEditHistory>(*s.host, s); });
  s.forms->Register<frmEditInfraction>([&s] { return std::make_unique<frmEditInfraction>(*s.host, s); });
  s.forms->Register<frmEditTimeOut>([&s] { return std::make_unique<frmEditTimeOut>(*s.host, s); });
}

}  // namespace kvt
