#include "startup/newyear/MultiDirChoice.h"

#include <memory>
#include <stdexcept>

#include "startup/newyear/frmMultiDir.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

std::string ChooseDataFolder(ProgramState& s) {
  if (!s.host || !s.forms) throw std::logic_error("the folder choice needs a screen");
  if (!s.forms->Registered(frmMultiDir::kName)) {
    s.forms->Register<frmMultiDir>([&s] { return std::make_unique<frmMultiDir>(*s.host, s); });
  }
  auto& window = s.forms->Get<frmMultiDir>();
  window.Unload();
  window.ShowModal();
  const std::string chosen = window.Loaded() ? window.Chosen() : "";
  window.Unload();
  // Left without a choice (the window closed from outside): as Cancel.
  if (chosen.empty()) EndProgram("Cancel", 0);
  return chosen;
}

}  // namespace kvt
