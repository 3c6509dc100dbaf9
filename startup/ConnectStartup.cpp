/*
 * Registers the start-up windows and fills the start-up port, through which other subsystems call
 * these functions without including their headers. Nothing is started here: the factories and
 * functions are only handed over. StartKvt runs this, by way of PrepareKvt, before it asks the
 * registry for the main window.
 */
#include "startup/ConnectStartup.h"

#include <memory>

#include "core/services/PortCalls.h"
#include "core/windows/ScreenCatchUp.h"
#include "startup/ArchiveMode.h"
#include "startup/StartUpSequence.h"
#include "startup/UpdateAttempt.h"
#include "startup/VersionStamp.h"
#include "startup/backup/DailyBackUp.h"
#include "startup/diagnostics/ConnectDiagnostics.h"
#include "startup/problemreport/ConnectProblemReport.h"
#include "startup/firstlaunch/ConnectFirstLaunch.h"
#include "startup/testdir/frmTestDir.h"
#include "startup/frmMain.h"
#include "startup/newyear/LastYearFolder.h"
#include "startup/newyear/NewYearCheck.h"
#include "startup/repairs/DdrsRemoval.h"
#include "startup/repairs/FreshWorkingFolder.h"
#include "startup/repairs/RecoveryFiles.h"
#include "startup/repairs/StudentFileMerge.h"
#include "startup/sharingsetup/ConnectSharingSetUp.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectStartup(ProgramState& s) {
  // The factory keeps a reference to s, so the program state must outlive any use of the registry.
  s.forms->Register<frmMain>([&s] { return std::make_unique<frmMain>(*s.host, s); });
  s.ports.startup.setArchiveText = SetArchiveText;
  s.ports.startup.showArchiveNotice = [](ProgramState& state, const DataYear& year) {
    // Looks for a main window that already exists and does not create one; without it the notice
    // is dropped.
    if (frmMain* main = ExistingWindow<frmMain>(state)) main->ShowArchiveNotice(year);
  };
  s.ports.startup.versionStamp = VersionStamp;
  s.ports.startup.keepProgramCopy = KeepProgramCopy;
  s.ports.startup.upDateAttempt = UpDateAttempt;
  s.ports.startup.refreshWorkingDirectory = RefreshWorkingDirectory;
  s.ports.startup.weGotDDRS = WeGotDDRS;
  s.ports.startup.prepareRecoveryFiles = PrepareRecoveryFiles;
  s.ports.startup.mergeNewData = MergeNewData;
  s.ports.startup.mergeMaindata = MergeMaindata;
  s.ports.startup.isThisNewYear = IsThisNewYear;
  s.ports.startup.lastYearDir = LastYearDir;
  s.ports.startup.recoverArchive = RecoverArchive;
  s.ports.startup.publishArchive = PublishArchive;
  s.ports.startup.dumpSoftwareArchive = DumpSoftwareArchive;
  s.ports.startup.dailyBackUp = DailyBackUp;
  s.ports.startup.backUpToFloppy = BackUpToFloppy;
  s.forms->Register<frmTestDir>([&s] { return std::make_unique<frmTestDir>(*s.host, s); });
  // The site editor calls this between showing its waiting note and opening the guide.
  s.ports.startup.repaintPause = RepaintPause;
  s.ports.startup.testFiles = TestFiles;
  s.ports.startup.showTestDir = ShowTestDir;
  // These four connect their own parts and take the same program state.
  ConnectFirstLaunch(s);
  ConnectSharingSetUp(s);
  ConnectDiagnostics(s);
  ConnectProblemReport(s);
}

}  // namespace kvt
