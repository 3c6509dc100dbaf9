#include "startup/KvtProgram.h"

#include "analysis/ConnectAnalysis.h"
#include "core/services/ConnectRecordLayer.h"
#include "core/services/UnconfirmedSavesTold.h"
#include "entry/ConnectEntry.h"
#include "groups/ConnectGroups.h"
#include "maintenance/ConnectMaintenance.h"
#include "printing/ConnectPrinting.h"
#include "recordscreen/ConnectRecordScreen.h"
#include "roster/ConnectRoster.h"
#include "sharing/ConnectSharing.h"
#include "siteeditor/ConnectSiteEditor.h"
#include "startup/ConnectStartup.h"
#include "state/ProgramState.h"
#include "startup/frmMain.h"

namespace kvt {

// Each subsystem connects itself here as it lands.
void PrepareKvt(ProgramState& s) {
  TellUnconfirmedSavesAfterEachAction(s);
  ConnectRecordLayer(s);
  ConnectStartup(s);
  ConnectRecordScreen(s);
  ConnectPrinting(s);
  ConnectEntry(s);
  ConnectGroups(s);
  ConnectAnalysis(s);
  ConnectRoster(s);
  ConnectSharing(s);
  ConnectMaintenance(s);
  ConnectSiteEditor(s);
}

void StartKvt(ProgramState& s) {
  PrepareKvt(s);
  s.forms->Get<frmMain>().Show();
  // The start-up's own writes, made before any action of the user's.
  TellUnconfirmedSaves(s);
}

}  // namespace kvt
