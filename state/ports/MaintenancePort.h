#pragma once
// Maintenance and program updates, as the main window, the start-up and
// the record layer call them. Filled by ConnectMaintenance (maintenance/).

#include <string>

#include "state/ports/PortTypes.h"

namespace kvt {

// How the back-up wizard opens: to back up (from the Utilities or the daily
// back-up) or prepared for restoring (the Utilities' Restore, the
// installation choices' "Restore Back Up").
enum class BackUpWizardForm { BackUp, Restore };

struct MaintenancePort {
  PortWindow showUtilities;  // modeless
  PortWindow showRollBack;   // frmRollBack, modal
  // Try Harder of the spelling window: frmRollBack loaded unseen (its
  // back-up sets) and frmLostRecordSearch shown modeless.
  PortWindow showLostRecordSearch;
  PortStep copyStartUpLog;  // Utilities' "Copy StartUp Log" pressed in code
  PortWindow updateSoftware;  // Utilities' cmdUpdate ("Update Software") pressed in code
  // frmBackUpWizard in the form asked: modal while School holds "Not Yet
  // Known" (the data files are not loaded yet), else modeless.
  std::function<void(ProgramState&, BackUpWizardForm)> showBackUpWizard;
  // frmUtilities loaded unseen and its cmdBumpUp pressed in code, with last
  // year's folder current and open; it builds this year's folder and ends.
  PortWindow bumpUp;
  // The restart-marker window, modeless, captioned "Set Restart Marker for " +
  // the student's name (the direct-assignment window's Command4).
  std::function<void(ProgramState&, const std::string& caption)> showRestartMarker;
  // frmRemoveWithdrawn, modal: the withdrawn flag's member list offers it
  // on the Publisher or a lone station; it places itself beside that list.
  PortWindow showRemoveWithdrawn;
  // At start, the data files open: an import of all entries cut short is
  // finished, a start-date change that never reached its import undone.
  PortStep recoverCutImport;
  // frmLostRecordSearch loaded and visible: the record screen then shows
  // the search's scratch copy, its buttons off, and ends it on Close.
  std::function<bool(ProgramState&)> lostRecordSearchShown;

  PortMembers Members() const {
    return {{"showUtilities", bool(showUtilities)},
            {"showRollBack", bool(showRollBack)},
            {"showLostRecordSearch", bool(showLostRecordSearch)},
            {"copyStartUpLog", bool(copyStartUpLog)},
            {"updateSoftware", bool(updateSoftware)},
            {"showBackUpWizard", bool(showBackUpWizard)},
            {"bumpUp", bool(bumpUp)},
            {"showRestartMarker", bool(showRestartMarker)},
            {"showRemoveWithdrawn", bool(showRemoveWithdrawn)},
            {"recoverCutImport", bool(recoverCutImport)},
            {"lostRecordSearchShown", bool(lostRecordSearchShown)}};
  }
};

}  // namespace kvt
