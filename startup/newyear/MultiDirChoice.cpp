#include "startup/newyear/MultiDirChoice.h"

#include "core/services/PortCalls.h"
#include "startup/newyear/frmMultiDir.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

std::string ChooseDataFolder(ProgramState& s) {
  std::string chosen;
  if (auto* window = WindowMadeOnUse<frmMultiDir>(s)) {
    window->Unload();
    window->ShowModal();
    chosen = window->Loaded() ? window->Chosen() : "";
    window->Unload();
  }
  // Left without a choice (the window closed from outside, or none to
  // show): as Cancel.
  if (chosen.empty()) EndProgram("Cancel", 0);
  return chosen;
}

}  // namespace kvt
