#include "maintenance/ConnectMaintenance.h"

#include <memory>

#include "maintenance/StartUpLogCopy.h"
#include "maintenance/windows/frmBackUpWizard.h"
#include "maintenance/windows/frmArchives.h"
#include "maintenance/allentries/ImportFinish.h"
#include "maintenance/windows/frmFreshStarts.h"
#include "maintenance/windows/frmRemoveWithdrawn.h"
#include "maintenance/windows/frmLostRecordSearch.h"
#include "maintenance/windows/frmRestartMarker.h"
#include "maintenance/windows/frmRollBack.h"
#include "maintenance/windows/frmUtilities.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectMaintenance(ProgramState& s) {
  if (s.forms) s.forms->Register<frmUtilities>([&s] { return std::make_unique<frmUtilities>(*s.host, s); });
  if (s.forms) s.forms->Register<frmRestartMarker>([&s] { return std::make_unique<frmRestartMarker>(*s.host, s); });
  if (s.forms) s.forms->Register<frmFreshStarts>([&s] { return std::make_unique<frmFreshStarts>(*s.host, s); });
  if (s.forms) s.forms->Register<frmBackUpWizard>([&s] { return std::make_unique<frmBackUpWizard>(*s.host, s); });
  MaintenancePort& port = s.ports.maintenance;
  port.showUtilities = ShowUtilities;
  port.showRestartMarker = ShowRestartMarkerFor;
  port.showBackUpWizard = ShowBackUpWizard;
  if (s.forms) s.forms->Register<frmArchives>([&s] { return std::make_unique<frmArchives>(*s.host, s); });
  if (s.forms) s.forms->Register<frmRemoveWithdrawn>([&s] { return std::make_unique<frmRemoveWithdrawn>(*s.host, s); });
  port.showRemoveWithdrawn = ShowRemoveWithdrawn;
  if (s.forms) s.forms->Register<frmRollBack>([&s] { return std::make_unique<frmRollBack>(*s.host, s); });
  if (s.forms) s.forms->Register<frmLostRecordSearch>([&s] { return std::make_unique<frmLostRecordSearch>(*s.host, s); });
  port.showRollBack = ShowRollBack;
  port.showLostRecordSearch = ShowLostRecordSearch;
  port.bumpUp = PressBumpUp;
  // Pressed in code: the button's work runs whether the window is open or not.
  port.copyStartUpLog = CopyStartUpLog;
  port.recoverCutImport = RecoverCutImport;
}

}  // namespace kvt
