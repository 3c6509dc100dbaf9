#include "startup/firstlaunch/ConnectFirstLaunch.h"

#include <string>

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
}

}  // namespace kvt
