/*
 * Joins the maintenance tools to the rest of the program. It registers a factory for each
 * maintenance window and fills the maintenance port with functions, so that callers reach the
 * tools through s.ports.maintenance without including their headers. It has to run before a caller
 * uses the port or opens one of these windows.
 */
#include "maintenance/ConnectMaintenance.h"

#include <memory>

#include "core/services/PortCalls.h"
#include "maintenance/StartUpLogCopy.h"
#include "maintenance/allentries/ImportFinish.h"
#include "maintenance/update/SoftwareUpdate.h"
#include "maintenance/windows/frmArchives.h"
#include "maintenance/windows/frmBackUpWizard.h"
#include "maintenance/windows/frmDownLoadPrompt.h"
#include "maintenance/windows/frmFreshStarts.h"
#include "maintenance/windows/frmLostRecordSearch.h"
#include "maintenance/windows/frmRemoveWithdrawn.h"
#include "maintenance/windows/frmRestartMarker.h"
#include "maintenance/windows/frmRollBack.h"
#include "maintenance/windows/frmUpdateAssistant.h"
#include "maintenance/windows/frmUtilities.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

template <typename... Windows>
void RegisterWindows(ProgramState& s) {
  // Without a forms registry no window is registered, yet ConnectMaintenance still fills the port.
  // The factories hold s by reference and read s.host only when a window is made, so s must
  // outlive the registry.
  if (!s.forms) return;
  (s.forms->Register<Windows>([&s] { return std::make_unique<Windows>(*s.host, s); }), ...);
}

}  // namespace

void ConnectMaintenance(ProgramState& s) {
  RegisterWindows<frmUtilities, frmRestartMarker, frmFreshStarts, frmBackUpWizard, frmDownLoadPrompt,
                  frmUpdateAssistant, frmArchives, frmRemoveWithdrawn, frmRollBack, frmLostRecordSearch>(s);
  MaintenancePort& port = s.ports.maintenance;
  port.showUtilities = ShowUtilities;
  port.showRestartMarker = ShowRestartMarkerFor;
  port.showBackUpWizard = ShowBackUpWizard;
  port.showRemoveWithdrawn = ShowRemoveWithdrawn;
  port.showRollBack = ShowRollBack;
  port.showLostRecordSearch = ShowLostRecordSearch;
  // Pressed in code: each button's work runs whether the window is open or not.
  port.bumpUp = PressBumpUp;
  port.copyStartUpLog = CopyStartUpLog;
  port.updateSoftware = UpdateSoftware;
  port.recoverCutImport = maintenance::RecoverCutImport;
  // Wrapped in a lambda so that the window's type stays out of the port.
  port.lostRecordSearchShown = [](ProgramState& st) { return WindowShown<frmLostRecordSearch>(st); };
}

}  // namespace kvt
