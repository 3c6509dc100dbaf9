/*
 * Fills the start-up members of s.ports with the first-launch windows, so that a caller holding
 * just the ProgramState can open, close, hide or ask after them. ConnectFirstLaunch has to run
 * before such a member is called. The plain functions are assigned directly, and small lambdas
 * adapt the rest.
 */
#include "startup/firstlaunch/ConnectFirstLaunch.h"

#include <string>

#include "core/services/PortCalls.h"
#include "startup/firstlaunch/frmLastYearGone.h"
#include "startup/firstlaunch/frmNewYear.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "startup/setupwizard/frmSetUpWizard.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectFirstLaunch(ProgramState& s) {
  s.ports.startup.showNewYear = [](ProgramState& state) { ShowNewYear(state); };
  s.ports.startup.showNewYearCaptioned = [](ProgramState& state, const std::string& caption) {
    ShowNewYear(state, caption);
  };
  s.ports.startup.showLastYearGone = ShowLastYearGone;
  s.ports.startup.showWorkingDirectoryFixed = ShowWorkingDirectoryFixed;
  s.ports.startup.showSetUpWizard = ShowSetUpWizard;
  s.ports.startup.workingDirectoryFixedShown = [](ProgramState& st) {
    return WindowShown<frmWorkingDirectoryFixed>(st);
  };
  s.ports.startup.closeWorkingDirectoryFixed = [](ProgramState& st) {
    if (auto* fixed = ExistingWindow<frmWorkingDirectoryFixed>(st)) fixed->Unload();
  };
  s.ports.startup.hideNewYear = [](ProgramState& st) {
    // A window that does not exist, or exists but is not visible, is left as it is.
    if (auto* newYear = ExistingWindow<frmNewYear>(st); newYear && newYear->Visible()) newYear->Hide();
  };
}

}  // namespace kvt
