/*
 * Starts the updater: TakeUpdaterMarker decides whether it runs, and the form is registered before
 * Get fetches it to be shown.
 */
#include "updater/UpdaterProgram.h"

#include <memory>

#include "state/CompanionState.h"
#include "updater/UpdaterWork.h"
#include "updater/windows/frmCheckUpdate.h"

namespace kvt {

bool StartUpdater(CompanionState& s) {
  if (!TakeUpdaterMarker(s)) return false;
  s.forms->Register<frmCheckUpdate, CompanionState>(frmCheckUpdate::kName, s);
  s.forms->Get<frmCheckUpdate>().Show();
  return true;
}

}  // namespace kvt
