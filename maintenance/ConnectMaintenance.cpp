#include "maintenance/ConnectMaintenance.h"

#include <memory>

#include "maintenance/StartUpLogCopy.h"
#include "maintenance/update/SoftwareUpdate.h"
#include "maintenance/windows/frmDownLoadPrompt.h"
#include "maintenance/windows/frmUpdateAssistant.h"
#include "maintenance/windows/frmFreshStarts.h"
#include "maintenance/windows/frmRestartMarker.h"
#include "maintenance/windows/frmUtilities.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectMaintenance(ProgramState& s) {
  if (s.forms) s.forms->Register<frmUtilities>([&s] { return std::make_unique<frmUtilities>(*s.host, s); });
  if (s.forms) s.forms->Register<frmRestartMarker>([&s] { return std::make_unique<frmRestartMarker>(*s.host, s); });
  if (s.forms) s.forms->Register<frmFreshStarts>([&s] { return std::make_unique<frmFreshStarts>(*s.host, s); });
  if (s.forms) s.forms->Register<frmDownLoadPrompt>([&s] { return std::make_unique<frmDownLoadPrompt>(*s.host, s); });
  if (s.forms) s.forms->Register<frmUpdateAssistant>([&s] { return std::make_unique<frmUpdateAssistant>(*s.host, s); });
  MaintenancePort& port = s.ports.maintenance;
  port.showUtilities = ShowUtilities;
  port.showRestartMarker = ShowRestartMarkerFor;
  // Pressed in code: the button's work runs whether the window is open or not.
  port.copyStartUpLog = CopyStartUpLog;
  port.updateSoftware = UpdateSoftware;
}

}  // namespace kvt
