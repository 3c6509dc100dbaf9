#pragma once
// Work of the start-up subsystem (main window, school year, diagnostics,
// the daily back-up) that the start-up sequence and the record layer call
// before it is built. Filled by ConnectStartup as the pieces land.

#include <string>

#include "data/DataYear.h"
#include "state/ports/PortTypes.h"

namespace kvt {

// Where the start-up goes on after a step that may restart it.
enum class StartUpNext { GoOn, FromTheTop, LoadSiteData };

// The word the start-up trace prints for it ("" for GoOn).
inline const char* StartUpNextWord(StartUpNext next) {
  switch (next) {
    case StartUpNext::FromTheTop: return "FromTheTop";
    case StartUpNext::LoadSiteData: return "LoadSiteData";
    case StartUpNext::GoOn: break;
  }
  return "";
}

// What became of a problem report.
enum class ReportOutcome {
  ReportingOff,   // SMTPoff in the shared (or current) folder
  Pending,        // tracing: the mailer kept as kvtReport for the end of the start-up
  NotPending,     // tracing, and no mailer file to keep
  UpdatesOff,     // NoUpdateReports and a reason about an update
  Declined,       // the user did not send it
  KeptNoMailer,   // no Report.txt: the copy kept, the user told where
  SentByWebPage,  // SMTPoff beside the program: the copy on the clipboard, the maker's page opened
  Started,        // the mailer was started
  Failed,         // logged in StartUp.log; the user told unless the reason says "Updated"
};

// The reason text of the Utilities window's "Send Report": the user asked.
inline constexpr const char* kUserReportReason = " - Report Sent";

struct StartupPort {
  // IsThisNewYear; empty: go on.
  std::function<StartUpNext(ProgramState&)> isThisNewYear;
  PortStep lastYearDir;
  // Last year's folder and the shared folder's copy of it kept in step
  // (the sharing step at start, the archive window), and last year's
  // program copies removed when a sharing station closes.
  PortStep recoverArchive;
  PortStep publishArchive;
  PortStep dumpSoftwareArchive;
  PortStep refreshWorkingDirectory;  // the FreshWorking marker was found
  // SetArchiveText: true once in the archive folder (DataFolder holds it,
  // dataYear the archive); the start-up then keeps the way back in
  // InArchive.txt. Empty: the notice, and the current data.
  std::function<bool(ProgramState&, const std::string& archiveFolder)> setArchiveText;
  PortStep upDateAttempt;    // updateAttempt.txt
  PortWindow weGotDDRS;      // ddrs.dat; the program ends after it
  PortStep dailyBackUp;
  PortStep prepareRecoveryFiles;
  PortWindow mergeNewData;   // NewData.dat
  PortWindow mergeMaindata;  // maindata.merge
  // The first start of a new program version, with the main window's
  // caption as it stands (the school appended).
  std::function<void(ProgramState&, const std::string& caption)> versionStamp;
  PortStep keepProgramCopy;  // this version's copy in the program folder
  // Blab: the problem report with its subject line (kUserReportReason
  // when the user asked for it), and what became of it.
  std::function<ReportOutcome(ProgramState&, const std::string& subject)> blab;
  PortStep testFiles;
  PortStep testFolderPrivileges;
  PortStep test4ShutDownLog;
  PortStep logSupportFiles;
  // The daily back-up's diagnostics: SystemInfo.tmp, HostName, WorkingDir.txt.
  PortStep collectSystemInfo;
  PortStep findHostName;
  PortStep collectWorkingDirList;
  PortWindow backUpToFloppy;
  // The repaint pause before the start-up ends for a Retry.
  PortStep repaintPause;
  // Windows, modal.
  PortWindow showNewYear;                // frmNewYear
  // frmNewYear with a caption of the caller's.
  std::function<void(ProgramState&, const std::string& caption)> showNewYearCaptioned;
  // frmLastYearGone: true when its load unpacked an installation package
  // and the window was never shown; false once the user has seen it.
  std::function<bool(ProgramState&)> showLastYearGone;
  PortWindow showTestDir;                // frmTestDir
  PortWindow showWorkingDirectoryFixed;  // frmWorkingDirectoryFixed, "Other User" chosen, "Publisher" choosable
  PortWindow showSetUpWizard;            // frmSetUpWizard (the utilities' "SetUp Wizard")
  // The main window's archive frame (Frame5 shown, Label2 = the notice
  // of the data year, ArchiveNoticeText).
  std::function<void(ProgramState&, const DataYear& year)> showArchiveNotice;
  // For other subsystems instead of looking the windows up: frmWorkingDirectoryFixed
  // loaded and visible (the web engine holds back), unloaded (an archive
  // switch), frmNewYear hidden where it shows (the bump-up runs).
  std::function<bool(ProgramState&)> workingDirectoryFixedShown;
  PortStep closeWorkingDirectoryFixed;
  PortStep hideNewYear;

  PortMembers Members() const {
    return {{"isThisNewYear", bool(isThisNewYear)},
            {"lastYearDir", bool(lastYearDir)},
            {"recoverArchive", bool(recoverArchive)},
            {"publishArchive", bool(publishArchive)},
            {"dumpSoftwareArchive", bool(dumpSoftwareArchive)},
            {"refreshWorkingDirectory", bool(refreshWorkingDirectory)},
            {"setArchiveText", bool(setArchiveText)},
            {"upDateAttempt", bool(upDateAttempt)},
            {"weGotDDRS", bool(weGotDDRS)},
            {"dailyBackUp", bool(dailyBackUp)},
            {"prepareRecoveryFiles", bool(prepareRecoveryFiles)},
            {"mergeNewData", bool(mergeNewData)},
            {"mergeMaindata", bool(mergeMaindata)},
            {"versionStamp", bool(versionStamp)},
            {"keepProgramCopy", bool(keepProgramCopy)},
            {"blab", bool(blab)},
            {"testFiles", bool(testFiles)},
            {"testFolderPrivileges", bool(testFolderPrivileges)},
            {"test4ShutDownLog", bool(test4ShutDownLog)},
            {"logSupportFiles", bool(logSupportFiles)},
            {"collectSystemInfo", bool(collectSystemInfo)},
            {"findHostName", bool(findHostName)},
            {"collectWorkingDirList", bool(collectWorkingDirList)},
            {"backUpToFloppy", bool(backUpToFloppy)},
            {"repaintPause", bool(repaintPause)},
            {"showNewYear", bool(showNewYear)},
            {"showNewYearCaptioned", bool(showNewYearCaptioned)},
            {"showLastYearGone", bool(showLastYearGone)},
            {"showTestDir", bool(showTestDir)},
            {"showWorkingDirectoryFixed", bool(showWorkingDirectoryFixed)},
            {"showSetUpWizard", bool(showSetUpWizard)},
            {"showArchiveNotice", bool(showArchiveNotice)},
            {"workingDirectoryFixedShown", bool(workingDirectoryFixedShown)},
            {"closeWorkingDirectoryFixed", bool(closeWorkingDirectoryFixed)},
            {"hideNewYear", bool(hideNewYear)}};
  }
};

}  // namespace kvt
