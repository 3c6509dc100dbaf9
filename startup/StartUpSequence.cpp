/*
 * Carries the program from launch to a running main window. StartUpSequence does the launch-only
 * part once, then repeats Pass until it answers something other than FromTheTop; GoOn and
 * LoadSiteData both lead on to LoadSettings, the record count, the chain check and Finish. The
 * passes share their state through s.startup, and the bare file names used throughout depend on
 * DataFolderStretch having changed into the data folder. File errors are handled stage by stage:
 * some end the program, some start a new pass, and some are passed over.
 */
#include "startup/StartUpSequence.h"

#include <optional>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/settings/FullNetworking.h"
#include "core/calendar/CheckEarlyLaunch.h"
#include "core/records/ChainCheck.h"
#include "core/records/DataLog.h"
#include "core/calendar/DayCode.h"
#include "core/settings/KVTdata.h"
#include "core/settings/RollingWindow.h"
#include "core/services/MasterLog.h"
#include "core/records/OpenFiles.h"
#include "platform/fs/RecordFile.h"
#include "core/settings/SITEdata.h"
#include "core/records/StudentFile.h"
#include "core/services/SchoolMode.h"
#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "recordscreen/windows/NoteIcon.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"
#include "printing/printers/KeptPrinter.h"
#include "core/windows/SharedWindows.h"
#include "core/services/TimerControl.h"
#include "core/services/PortCalls.h"
#include "startup/FileSteps.h"
#include "startup/StartUpMessages.h"
#include "core/services/StartUpTrace.h"
#include "startup/StartUpSharing.h"
#include "startup/diagnostics/HostName.h"
#include "startup/TimeAndLocationStep.h"
#include "startup/YearNames.h"
#include "startup/repairs/FreshWorkingFolder.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"

namespace kvt {

namespace {

using Next = StartUpNext;

std::string ErrorText(const FileError& e) { return std::to_string(e.Number()) + " " + e.what(); }

// A name without a folder is looked up in the current folder, so the answer depends on the last
// change of folder.
bool Exists(ProgramState& s, const std::string& name) { return s.fs.FileExists(name); }

void Reopened(ProgramState& s, const std::string& rule, const std::string& line) {
  Trace(s, rule);
  Trace(s, line);
}

// ---- Steps 1 to 7, once per launch.
void OncePerLaunch(ProgramState& s, StartUpScreen& screen) {
  StartupState& st = s.startup;
  // Defaults, set before the first pass because DataFolderStretch replaces the two phone words
  // when the data folder holds dob.dat.
  s.core.GradeWord = "Grade";
  s.core.GradesWord = "Grades";
  s.core.StudentWord = "Student";
  s.core.StudentsWord = "Students";
  s.core.PhoneWord = "Phone";
  s.core.LongPhoneWord = "Home Phone Number";
  try {
    // This is also the first proof that files can be created in the application folder. The
    // handler tells a missing or relative folder apart from one that cannot be written to.
    CreateStartUpLog(s);
  } catch (const FileError& e) {
    // A folder that is not there (or not named by its whole path) is no
    // question of privileges.
    if (!s.programFolder.is_absolute() || !s.fs.FolderExists(s.BasePath())) {
      Tell(s,
           "KVT cannot find its application folder: " + kBreak2 + s.programFolder.string() + kBreak2 +
               "The folder must exist and be named by its whole path.",
           ui::MsgIcon::Exclamation, e.what());
      EndProgram("no program folder", 1);
    }
    Tell(s,
        "Your current computer privileges do not allow you to create new files in the application folder: " + kBreak2 +
            s.programFolder.string() + kBreak2 +
            "Make sure you have been given full privileges to this folder before running KVT.", ui::MsgIcon::Exclamation, e.what());
    EndProgram("no rights in the program folder", 1);
  }
  try {
    Trace(s, "KVT launched: " + NowText(s));
    Trace(s, "Sub Version:200");
    Trace(s, s.programFolder.string());
    Trace(s, "Screen Width:" + std::to_string(screen.ScreenWidthTwips()));
    Trace(s, "Screen Height:" + std::to_string(screen.ScreenHeightTwips()));
    try {
      Trace(s, "Printer Font: " + screen.PrinterFontName());
    } catch (const FileError& e) {
      // A printer that cannot be found costs one message and the start goes on. Any other error is
      // thrown on to the outer handler, which ends the program.
      if (e.Number() != ErrPrinter) throw;
      Tell(s, "KVT was not able to locate your printer");
    }
    Trace(s, Rule(23));
    Trace(s, "Testing Privileges in application folder");
    // SharedPath names the application folder just for the privilege test and is emptied again
    // before the next step runs.
    s.core.sharing.SharedPath = s.BasePath();
    RunStep(s, s.ports.startup.testFolderPrivileges);
    s.core.sharing.SharedPath.clear();
    RunStep(s, s.ports.startup.test4ShutDownLog);
  } catch (const FileError& e) {
    EndWithError(s, e);
  }
  st.DataPath.clear();
  st.LaunchFolder = s.programFolder.string();
  Trace(s, "BasePath = " + s.BasePath());
}

// ---- Step 12: the pointer file.
PointerFile ReadPointer(ProgramState& s) {
  PointerFile p = ReadPointerFile(s);
  if (p.created) TraceAlways(s, "KvtPath.txt created this launch");
  TraceAlways(s, "KvtPath.txt contains: " + p.dataFolder);
  return p;
}

// ---- Steps 15 to 22 fail: the path goes back to the default, a new pass.
void DataFolderFailed(ProgramState& s, const FileError& e) {
  StartupState& st = s.startup;
  // The first two characters are the drive: "D:\data\old" gives "D:".
  std::string drive = st.DataFolder.substr(0, 2);
  if (e.Number() == ErrPathNotFound) {
    Trace(s, "kvtpath.txt is pointing to a non existing directory");
    Trace(s, "setting path to the default");
    Tell(s, "Your working directory has been set to the default path: " + drive + "\\kvt\\" + YearFolderName(s));
    // Only the drive of the old path survives: from "D:\data\old" the pointer file goes to the
    // current year's folder under "D:\kvt".
    RewritePointerFile(s, {drive + "\\kvt\\" + YearFolderName(s)});
  } else if (e.Number() == ErrDeviceUnavailable) {
    Trace(s, "kvtpath.txt is pointing to a non existing drive.");
    Trace(s, "setting path to the default");
    // With the pointer file gone, ReadPointerFile writes a new one holding the default data folder
    // on the next pass.
    KillIfThere(s, PointerFilePath(s));
    st.DataFolder = DefaultDataFolder(s);
    drive = "c:";
  } else {
    Trace(s, "Error: " + ErrorText(e));
  }
  Tell(s,
      std::string(e.what()) + kBreak + "KVT is having trouble locating your working folder." +
          "We have changed your path to the default setting: " + drive + "\\kvt\\" + YearFolderName(s) + kBreak +
          "Please try launching the program again. If this message appears again and again, " +
          "Please call for help.", ui::MsgIcon::Exclamation, "Call " + s.install.supportPhone + " for help");
}

// The pass counter: the tenth pass ends the program in this year's folder.
void CountPass(ProgramState& s) {
  StartupState& st = s.startup;
  // Raised before it is compared: with a limit of 10, nine calls return and the tenth goes on to
  // end the program.
  if (++st.passes < kPassLimit) return;
  try {
    // Goes to the folder of this year that lies beside the current one, so the InArchive.txt
    // deleted below is the one in that folder.
    s.fs.ChDir("..");
    s.fs.ChDir(YearFolderName(s));
  } catch (const FileError&) {
    // The message and the end follow all the same.
  }
  Tell(s, "Call " + s.install.supportPhone + " for assistance with your archive.. Note:NZ14");
  try {
    // A marker left behind would make DataFolderStretch call setArchiveText again at the next
    // launch.
    KillIfThere(s, "InArchive.txt");
  } catch (const FileError&) {
    // The program ends below either way.
  }
  EndProgram("pass limit", 1);
}

// ---- Steps 15 to 22.
Next DataFolderStretch(ProgramState& s) {
  StartupState& st = s.startup;
  // A missing data folder gives isThisNewYear a first chance to settle the matter. Only FromTheTop
  // is acted on here; after any other answer the change of folder below is still tried, and a
  // failure there goes to DataFolderFailed.
  if (!s.fs.FolderExists(st.DataFolder)) {
    s.core.sharing.SetSharedFolder("");
    if (RunStepOr(s, s.ports.startup.isThisNewYear, Next::GoOn) == Next::FromTheTop) return Next::FromTheTop;
    RunStep(s, s.ports.maintenance.copyStartUpLog);
  }
  // From here on bare names mean files in the data folder, so this has to come before the marker
  // tests below.
  ChangeInto(s, st.DataFolder);
  // hostName.txt lies in the data folder: the name it keeps is the one the
  // shared folder's markers already know this computer by.
  FindHostName(s);
  // The host is optional; without one there is no printer object to be told the folder.
  if (s.host) s.host->printer().UseDataFolder(s.fs.Resolve(s.fs.CurDir()));
  UseKeptPrinter(s);
  if (Exists(s, "InArchive.txt")) {
    // Kept before the window opens, because the window may move to another folder. When it answers
    // true, InArchive.txt in the folder then current is rewritten with this path, which is the
    // line LeaveArchive follows at shut-down. An empty marker file hands the window an empty text.
    const std::string returnTo = st.DataFolder;
    const std::vector<std::string> lines = ReadLines(s.fs, "InArchive.txt");
    if (OpenWindowOr(s, s.ports.startup.setArchiveText, false, lines.empty() ? "" : lines[0])) {
      ReplaceLines(s.fs, "InArchive.txt", {returnTo});
    }
  }
  if (Exists(s, "mdc.txt")) RunStep(s, s.ports.sharing.valdruneMods);
  if (Exists(s, "dob.dat")) {
    s.core.PhoneWord = "D.O.B.";
    s.core.LongPhoneWord = "Date of Birth";
    s.core.BirthDateInPhone = true;
    Trace(s, "Using D.O.B. option");
  }
  s.core.CANADA = s.install.canada;
  Trace(s, std::string("CANADA=") + (s.core.CANADA ? "True" : "False"));
  // Pass sets dataYear back to the current year before this stretch, so another value here was set
  // later in the same pass. An archive then skips the year-change steps.
  if (s.core.dataYear.IsCurrent()) {
    // Last year's hand-over only for a folder that is last year's itself;
    // after the year forcing that is never this year's folder.
    if (NamesEqual(LastPathComponent(st.DataFolder), LastYearFolderName(s)) &&
        !NamesEqual(LastPathComponent(st.DataFolder), YearFolderName(s))) {
      Trace(s, "Calling sub LastYearDir");
      RunStep(s, s.ports.startup.lastYearDir);
      Trace(s, "Returning from sub LastYearDir");
    }
    Trace(s, "Calling Sub IsThisNewYear");
    const Next next = RunStepOr(s, s.ports.startup.isThisNewYear, Next::GoOn);
    Trace(s, "Returning from Sub IsThisNewYear");
    Trace(s, Rule(39));
    Trace(s, std::string("Select case will cause a GOTO:") + StartUpNextWord(next));
    if (next == Next::FromTheTop) {
      Trace(s, "GOTO FromTheTop called");
      return next;
    }
    // Returning here skips MarkerStretch and the repair stretch too: Pass hands the answer
    // straight on, and StartUpSequence continues with LoadSettings.
    if (next == Next::LoadSiteData) {
      Trace(s, "GOTO LoadSiteData called");
      return next;
    }
    Trace(s, "No GOTO called - clean launch");
  }
  // The steps called above may have changed folder, so the current year goes back to its data
  // folder. An archive stays in the folder it was opened in.
  ChangeInto(s, s.core.dataYear.IsCurrent() ? st.DataFolder : s.fs.CurDir());
  return Next::GoOn;
}

std::string FirstLine(ProgramState& s, const std::string& name) {
  const std::vector<std::string> lines = ReadLines(s.fs, name);
  return lines.empty() ? "" : lines[0];
}

// ---- Steps 23 to 37.
void MarkerStretch(ProgramState& s, StartUpScreen& screen) {
  const bool tardy = Exists(s, "TardyMethod.txt");
  if (tardy) screen.UseTardyCaption();
  Trace(s, tardy ? "Tardy Method is On" : "Tardy Method is Off");
  if (Exists(s, "testBench")) WriteDataLog(s, "TestBench:Program Launching - " + s.core.CurrentRecord.Name());
  Reopened(s, Rule(23), "Log reopened after full CLOSE");

  Trace(s, "Checking to see if a new version of kvt.dat was shipped.");
  if (Exists(s, "newkvt.dat")) {
    // The old file is removed first so that the rename finds the name free.
    KillIfThere(s, "kvt.dat");
    s.fs.Rename("newkvt.dat", "kvt.dat");
    Trace(s, "New version of kvt.dat was installed.");
  }
  CountPass(s);

  Trace(s, "Checking to see if user is running a non-standard school calendar");
  if (Exists(s, "NZ.dat")) {
    s.core.StartUpDate = RTrim(FirstLine(s, "NZ.dat"));
    Trace(s, "NZ.dat exists and contains:" + s.core.StartUpDate);
  } else {
    s.core.StartUpDate = s.install.defaultStartDate;
  }
  // A negative count means today lies before the start date: a start on the 10th seen on the 7th
  // gives -3 and runs the check, while on the 10th itself it is 0 and does not. A date that cannot
  // be parsed skips the check.
  if (const auto start = s.dates.Parse(s.core.StartUpDate, s.install.schoolYear);
      start && DaysBetween(*start, s.clock->Today()) < 0) {
    EarlyLaunchPrompts prompts;
    prompts.askYesNo = [&s](const std::string& prompt, const std::string& title) {
      return Ask(s, prompt, ui::MsgButtons::YesNo, ui::MsgIcon::Question, title) == ui::MsgResult::Yes;
    };
    prompts.tell = [&s](const std::string& text) { Tell(s, text); };
    CheckEarlyLaunch(s, prompts);
  }
  Trace(s, "StartUpDate=" + s.core.StartUpDate);
  Trace(s, "Checking to see if ARCHIVE or CURRENT");
  Trace(s, "Archive=" + DataYearLabel(s.core.dataYear));

  Trace(s, "Checking to see if extend.dat is missing");
  if (!Exists(s, "extend.dat") && Exists(s, "RX.dat")) {
    s.fs.Rename("RX.dat", "extend.dat");
    Trace(s, "RX.dat had to be recovered as extend.dat was missing");
  }
  Trace(s, "Checking to see if maindata.dat is missing");
  if (!Exists(s, "maindata.dat")) {
    // Written whenever sharing is set up and maindata.dat is missing, before the backup is tried,
    // so the marker stands even if SafeNet.bkp fills the gap.
    if (Exists(s, "sharing.txt")) WriteAll(s.fs, "DownLoadAnyWay", "");
    // The log says what happened, after it happened.
    if (Exists(s, "SafeNet.bkp")) {
      s.fs.Rename("SafeNet.bkp", "maindata.dat");
      WriteMasterLog(s, "maindata.dat was missing safenet.bkp has been renamed to take its place");
      Trace(s, "safenet.bkp had to be recovered as maindata.dat was missing");
    } else {
      WriteMasterLog(s, "maindata.dat was missing and there was no safenet.bkp to take its place");
    }
  }

  Trace(s, Rule(41));
  Trace(s, "Checking for Experimental RollOver Window");
  // The window every standing and listing counts with.
  s.core.site.DaysInWindow = ReadDaysInWindow(s.fs);
  Trace(s, Exists(s, kDaysInWindowFile) ? "Running Experimental Extended RollOver window"
                                        : "Not Running Experimental RollOver Window");
  Trace(s, "DaysInWindow=" + NumberText(s.core.site.DaysInWindow) + " ");
  Trace(s, Rule(41));

  Trace(s, "Sub TODAY is called");
  TODAY(s);
  Trace(s, "dj$=" + s.core.dj);
  Trace(s, "dt$=" + s.core.dt);
  Trace(s, std::string("USA=") + (s.core.USA ? "True" : "False"));
  Trace(s, Rule(19));

  Trace(s, "check to see if user has attempted to update the software");
  if (s.fs.FileExists(s.BasePath() + "updateAttempt.txt")) RunStep(s, s.ports.startup.upDateAttempt);
  Trace(s, "testing for ddrs.dat");
  // The program ends after this window in any case, also when the port is empty and only the
  // not-available notice was shown.
  if (Exists(s, "ddrs.dat")) {
    OpenWindow(s, s.ports.startup.weGotDDRS);
    EndProgram("ddrs.dat", 0);
  }
  s.core.LevelWord = s.core.USA ? "Quorin Level" : "Quorine Level";
  if (!Exists(s, "teacher.dat")) {
    TraceAlways(s, "We are missing teacher.dat");
  } else if (s.core.dataYear.IsCurrent()) {
    Trace(s, "Sub DailyBackUp is called");
    RunStep(s, s.ports.startup.dailyBackUp);
    Trace(s, "Returned from sub DailyBackUp");
    // Last year's folder is looked for beside the current folder, so this is right only while the
    // data folder is the current one.
    s.recordScreen.ArchiveExists = s.fs.FolderExists("..\\" + LastYearFolderName(s));
    Trace(s, std::string("ArchiveExists=") + (s.recordScreen.ArchiveExists ? "True" : "False"));
  }
}

// ---- Steps 38 to 45.
Next RepairStretch(ProgramState& s, StartUpScreen& screen) {
  Reopened(s, Rule(51), "StartUp reopend after full close near skipAutoBack:");
  // kvt.prv becomes kvt.dat only when kvt.dat is missing; a file that is present is never
  // replaced. The rename uses the .prv up, so it serves for one recovery.
  for (const char* name : {"kvt", "site", "teacher"}) {
    const std::string dat = std::string(name) + ".dat", prv = std::string(name) + ".prv";
    if (!Exists(s, dat) && Exists(s, prv)) s.fs.Rename(prv, dat);
  }
  if (Exists(s, "sharing.txt")) {
    Trace(s, "Calling Sub: SharingHouseWork");
    const Next next = RunStepOr(s, s.ports.sharing.sharingHouseWork, Next::GoOn);
    // A step that goes on shows as the empty word "".
    Trace(s, std::string("Returning from SharingHouseWork Status=") +
                 (next == Next::GoOn ? "\"\"" : StartUpNextWord(next)));
    // Any answer but GoOn leaves the stretch at once, so the time and location step and the
    // recovery files are not reached in this pass.
    if (next != Next::GoOn) return next;
  }
  TimeAndLocation(s);
  if (Exists(s, "OldSharing.txt")) screen.SetVersionIdent("Unable to Network", true);
  if (Exists(s, "sharing.failed.txt")) {
    // The failure stays on show while sharing.txt is missing. Once sharing.txt is there again, the
    // marker is out of date and is deleted.
    if (!Exists(s, "sharing.txt")) {
      screen.SetVersionIdent("Failed to Network", true);
    } else {
      s.fs.Kill("sharing.failed.txt");
    }
  }
  KillIfThere(s, "AttemptToUpdate.txt");
  Trace(s, "Calling PrepareRecoveryFiles");
  RunStep(s, s.ports.startup.prepareRecoveryFiles);
  Trace(s, "Log reopened after return from PrepareRecoveryFiles");
  return Next::GoOn;
}

// The shared folder cannot be reached during steps 38 to 45. Retry ends
// the program (the user starts it again), as the sharing step's Retry does.
Next SharedFolderUnreachable(ProgramState& s, StartUpScreen& screen, const FileError& e) {
  StartupState& st = s.startup;
  const std::string drive = st.DataFolder.substr(0, 2);
  const ui::MsgResult answer =
      Ask(s,
          "Unable to locate drive " + drive + kBreak +
              "Perhaps your network is down or you are not logged on to your computer correctly." + kBreak +
              "Click 'Ignore' and we will attempt to launch kvt with data on your local hard drive. " + kBreak2 +
              "You might try restarting your computer.",
          ui::MsgButtons::AbortRetryIgnore, ui::MsgIcon::Exclamation, e.what());
  // Ignore gives up the rest of the repair stretch. LoadSiteData ends the loop of passes just as
  // GoOn does, so the settings are loaded next.
  if (answer == ui::MsgResult::Ignore) {
    Tell(s, "The data you are about to view may not be current.");
    screen.SetVersionIdent("Unable to Network!", true);
    return Next::LoadSiteData;
  }
  if (answer == ui::MsgResult::Retry) {
    RunStep(s, s.ports.startup.repaintPause);
    EndProgram("retry: launch again", 0);
  }
  EndProgram("abort", 0);
}

// Runs the repair stretch and sorts its file errors three ways. An unavailable device is retried
// without sharing for an archive and put to the user for the current year; whatever remains opens
// the new-year window and ends the program.
Next GuardedRepairStretch(ProgramState& s, StartUpScreen& screen) {
  for (int round = 0;; ++round) {
    try {
      return RepairStretch(s, screen);
    } catch (const FileError& e) {
      // The round number bounds the retries: with a limit of 10, rounds 0 to 9 may try again, and
      // an eleventh failure falls through to the error trap below.
      if (e.Number() == ErrDeviceUnavailable && !s.core.dataYear.IsCurrent() && round < kPassLimit) {
        // With sharing.txt gone, the next round skips sharingHouseWork. Clearing only the folder
        // kept in memory would let the same step run again.
        if (Exists(s, "sharing.txt")) s.fs.Kill("sharing.txt");
        s.core.sharing.SetSharedFolder("");
        continue;
      }
      if (e.Number() == ErrDeviceUnavailable && s.core.dataYear.IsCurrent()) {
        return SharedFolderUnreachable(s, screen, e);
      }
      Trace(s, std::string("---- ERROR TRAP - frmMain/loadDataOrElse/") + e.what());
      Trace(s, "Error trap is sending us to frmNewYear");
      OpenWindow(s, s.ports.startup.showNewYear);
      EndProgram("error before the settings", 1);
    }
  }
}

// One pass from step 8; the pass ends with where to go next.
Next Pass(ProgramState& s, StartUpScreen& screen) {
  StartupState& st = s.startup;
  st.HighestStage.clear();
  SetYearNames(s);
  TraceAlways(s, "KVTDIR = " + YearFolderName(s));
  screen.CentreWindow();
  TraceAlways(s, Rule(24));
  TraceAlways(s, "log reopened for append after full close");
  // Every pass starts out as the current year, whatever an earlier pass had opened.
  s.core.dataYear = CurrentData();
  PointerFile pointer;
  try {
    pointer = ReadPointer(s);
    if (s.fs.FileExists(s.BasePath() + "FreshWorking")) {
      // The marker goes before the work begins, so a refresh that fails is not started again by
      // the same marker at the next launch.
      s.fs.Kill(s.BasePath() + "FreshWorking");
      RunStep(s, s.ports.startup.refreshWorkingDirectory);
    }
    st.DataFolder = pointer.dataFolder;
    const std::string forced = ForceYearFolder(st.DataFolder, YearFolderName(s));
    // The pointer file is rewritten only when forcing changed the folder; otherwise it would go on
    // naming the old one.
    if (forced != st.DataFolder) {
      st.DataFolder = forced;
      ReplaceLines(s.fs, pointer.holder, {forced});
    }
    FinishFreshWorkingDirectory(s);
  } catch (const FileError& e) {
    EndWithError(s, e);
  }
  // A file error in this stretch is put down to the folder, so the pass starts again after
  // DataFolderFailed. In the marker stretch that follows, the same kind of error ends the program.
  try {
    const Next next = DataFolderStretch(s);
    if (next != Next::GoOn) return next;
  } catch (const FileError& e) {
    DataFolderFailed(s, e);
    CountPass(s);  // a failure that repeats every pass is bounded too
    return Next::FromTheTop;
  }
  try {
    MarkerStretch(s, screen);
  } catch (const FileError& e) {
    EndWithError(s, e);
  }
  return GuardedRepairStretch(s, screen);
}

// ---- Steps 46 to 57.
void LoadSettings(ProgramState& s, StartUpScreen& screen) {
  if (!Exists(s, "kvt.dat")) {
    const std::string here = s.fs.CurDir();
    // Case is ignored, so "C:\KVT" and "c:\kvt" count as the same folder. Already being in the
    // default folder leaves nowhere to switch to, hence the new-year window; from any other folder
    // the pointer is set to the default for the next launch.
    if (AsciiLower(here) == AsciiLower(DefaultDataFolder(s))) {
      OpenWindow(s, s.ports.startup.showNewYear);
      EndProgram("kvt.dat missing", 0);
    }
    Tell(s,
        "File kvt.dat is missing in " + here + ". Switching to " + DefaultDataFolder(s) + " directory.", ui::MsgIcon::None, "Error opening file");
    RewritePointerFile(s, {DefaultDataFolder(s)});
    EndProgram("kvt.dat missing", 0);
  }
  Trace(s, "Calling Sub BackUpTime");
  // Has to follow the test for kvt.dat, because the reminder reads its options from that file.
  BackUpTime(s);
  Trace(s, "Returning from sub BackUpTime");
  if (Exists(s, "NewData.dat")) {
    Trace(s, "NewData.dat was found and is being merged at this time");
    OpenWindow(s, s.ports.startup.mergeNewData);
  }
  Trace(s, "Calling Sub KVTdata");
  KVTdata(s);
  Trace(s, "Returning from sub KVTdata");
  Trace(s, "Calling Sub SITEdata");
  SITEdata(s);
  Trace(s, "Returning from sub SITEdata");
  if (s.install.startCodeOn && s.core.dataYear.IsCurrent()) {
    // There is one try: no answer counts as an empty one, and a mismatch ends the program. An
    // archive is opened without this question.
    const std::string answer = AskMasked(s, "Please enter your pass code.").value_or("");
    if (answer != s.core.site.VerificationCode) {
      Tell(s, "That code is not correct");
      EndProgram("wrong pass code", 0);
    }
  }
  // The files are opened anew; no student is shown yet.
  ForgetShownStudent(s);
  if (Exists(s, "maindata.merge")) OpenWindow(s, s.ports.startup.mergeMaindata);
  Trace(s, std::string("BeSureToPublish = ") + (s.core.sharing.BeSureToPublish ? "True" : "False"));
  if (s.core.sharing.BeSureToPublish) {
    {
      // The inner block gives the mode back as soon as publishing returns. The flag is cleared
      // after that, so one request publishes once.
      const LentSchoolMode publishing(s, SchoolMode::PublishAtStartUp);
      Trace(s, ZoneLine().Zone("").Zone("Sub PublishNow called").Text());
      RunStep(s, s.ports.sharing.publishNow);
      Trace(s, ZoneLine().Zone("").Zone("Returned from sub PublishNow").Text());
    }
    s.core.sharing.BeSureToPublish = false;
  }
  if (Exists(s, "sharing.txt") && s.core.sharing.NetUserStatus.empty() &&
      screen.WindowCaption().find("Publisher") != std::string::npos) {
    Trace(s, "We are a publisher so we are checking for sos files");
    // The status is lent for the length of checkForRequests and emptied again afterwards. The
    // caption is searched before the school name is added to it below, so a school name cannot
    // match by accident.
    s.core.sharing.NetUserStatus = "Pub";
    Trace(s, "Calling sub CheckForRequests");
    RunStep(s, s.ports.sharing.checkForRequests);
    Trace(s, "Returning from sub CheckForRequests");
    s.core.sharing.NetUserStatus.clear();
  }
  // The mark alone: without sharing.txt the step says sharing was shut off or asks for the path.
  if (s.core.dataYear.IsCurrent() && CarriesFullNetworkingMark(s, s.core.School)) FullNetworking(s, screen);
  if (Exists(s, "RoomNumbers.txt")) RunStep(s, s.ports.roster.roomNumbers);
  // This adds to the caption already there; running LoadSettings twice in a launch would show the
  // school name twice.
  screen.SetWindowCaption(screen.WindowCaption() + " - " + SchoolNameShown(s));
  Trace(s, "frmMain.Caption=" + screen.WindowCaption());
}

// ---- Steps 63 to 66: the count of the student records.
void CountRecords(ProgramState& s) {
  CoreState& c = s.core;
  // The raw count of the file, end markers included; they are taken off at the end of this
  // function.
  c.StudentCount = c.studentFile.RecordCount();
  if (c.StudentCount == 0) {
    RunStep(s, s.ports.startup.testFiles);
    OpenWindow(s, s.ports.startup.showTestDir);
    EndProgram("empty student file", 0);
  }
  // The first record decides for the whole file: an 'x' there has each record, end markers
  // included, stamped with today's code and the default mask.
  if (ReadStudent(s, 1).record.ConsequenceMask() == 'x') {
    for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
      StudentOnFile student = ReadStudent(s, n);
      student.record.SetDataSince(c.dj);
      student.record.SetConsequenceMask(c.kvt.DefaultConsequenceMask);
      WriteStudent(s, student);
    }
  }
  StopTimers(s);
  // The last real record: down past the end markers.
  const auto endMarker = [&](std::uint32_t n) { return ReadStudent(s, n).record.NameTrimmed() == "zzz zzz"; };
  // The search has two parts: down to the last end marker, then down past the markers that adjoin
  // it. With 8 records and markers at 5 and 6, k stops at 6, then at 4, and the count becomes 4.
  // Without a marker k reaches 1 and the count stays 8. Both loops stop at 1, so record 0 is never
  // read.
  std::uint32_t k = c.StudentCount;
  while (k > 1 && !endMarker(k)) --k;
  if (endMarker(k)) {
    while (k > 1 && endMarker(k)) --k;
    Trace(s, "Looking for last record. j=" + Str(k));
    c.StudentCount = k;
  }
}

void CountRecordsGuarded(ProgramState& s) {
  try {
    CountRecords(s);
  } catch (const FileError&) {
    // After a failed read the files are opened anew and the raw record count is taken, with any
    // end markers still in it.
    OpenFiles(s);
    s.core.StudentCount = s.core.studentFile.RecordCount();
  }
}

// ---- Steps 67 to 71.
void Finish(ProgramState& s, StartUpScreen& screen) {
  StartupState& st = s.startup;
  if (st.StartUpLogOn) {
    Trace(s, "Program is running. j=" + Str(s.core.StudentCount));
    try {
      RunStep(s, s.ports.startup.logSupportFiles);
    } catch (const FileError&) {
      // The support files are for support; the start never stops for them.
    }
    KeepStartUpLog(s);
  }
  try {
    const std::string report = s.BasePath() + "kvtReport";
    if (s.fs.FileExists(report)) {
      // An older kvtReport.exe would stand in the way of the rename. The report is sent only after
      // both steps succeed, since a file error leaves the block.
      KillIfThere(s, report + ".exe");
      s.fs.Rename(report, report + ".exe");
      RunStep(s, s.ports.startup.blab, std::string(" - software updated"));
    }
  } catch (const FileError&) {
    // A report not sent now is no reason to stop the start.
  }
  try {
    NoteIconPath(s);  // drawn here, not at the record screen's first opening
  } catch (const FileError&) {
    // The screen draws it when it opens, and reports what fails then.
  }
  try {
    // Unlike the three blocks above, a file error here ends the program.
    StartNetworking(s);
    if (AsciiLower(s.core.site.CallHomeOn) == "no") screen.DisableContactHome();
  } catch (const FileError& e) {
    EndWithError(s, e);
  }
}

}  // namespace

// The pointer file lies in the application folder, so it is found whatever the current folder is.
std::string PointerFilePath(const ProgramState& s) { return s.BasePath() + kPointerFileName; }

void RewritePointerFile(ProgramState& s, const std::vector<std::string>& lines) {
  ReplaceLines(s.fs, PointerFilePath(s), lines);
}

PointerFile ReadPointerFile(ProgramState& s) {
  bool created = false;
  if (!s.fs.FileExists(PointerFilePath(s))) {
    RewritePointerFile(s, {DefaultDataFolder(s)});
    created = true;
  }
  PointerFile p = ReadExistingPointerFile(s.fs, PointerFilePath(s));
  // Set after the read, because the read returns a new PointerFile. ReadPointer uses the flag to
  // log that the file was made in this launch.
  p.created = created;
  return p;
}

// Offers a backup when the last one is more than six days old. Computers marked by myComputer.kvt,
// archives and shared data are left out.
void BackUpTime(ProgramState& s) {
  if (s.fs.FileExists(s.BasePath() + "myComputer.kvt") || !s.core.dataYear.IsCurrent() ||
      s.fs.FileExists("sharing.txt")) {
    return;
  }
  while (!s.fs.FileExists("date.dat")) WriteLines(s.fs, "date.dat", {"KVT"});
  // The first field is passed over and the second is the date of the last backup. A file holding
  // just "KVT" has no second field, so last stays empty.
  FieldReader fields(ReadLines(s.fs, "date.dat"));
  fields.NextText();
  std::optional<std::string> last;
  if (!fields.AtEnd()) last = fields.NextText();
  if (!last) WriteLines(s.fs, "date.dat", {"KVT"});
  const Date today = s.clock->Today();
  // Starting from today makes a missing or unreadable date count as 0 days, which brings no
  // reminder.
  Date lastDate = today;
  if (last) {
    if (const auto d = s.dates.Parse(*last, today.year)) lastDate = *d;
  }
  // A backup on the 1st gives 6 on the 7th, which is still quiet, and 7 on the 8th, which asks.
  if (DaysBetween(lastDate, today) <= 6) return;
  const std::vector<std::string> kvt = ReadLines(s.fs, "kvt.dat");
  // The options are the second line of kvt.dat, and a 'v' among them turns the reminder off. A
  // file with fewer lines counts as having no options.
  const std::string options = kvt.size() > 1 ? kvt[1] : "";
  if (options.find('v') != std::string::npos || s.fs.FileExists("sharing.txt")) return;
  const ui::MsgResult answer =
      Ask(s, "Your data has not been backed up since: " + last.value_or("") + ". Would you like to back it up now?",
          ui::MsgButtons::YesNo, ui::MsgIcon::None, "Dr. KVT Reminder");
  if (answer == ui::MsgResult::Yes) OpenWindow(s, s.ports.startup.backUpToFloppy);
}

void StartUpSequence(ProgramState& s, StartUpScreen& screen) {
  OncePerLaunch(s, screen);
  Next next = Pass(s, screen);
  while (next == Next::FromTheTop) next = Pass(s, screen);
  {
    // The opening reads both data files into memory; the chain check
    // reads them from there instead of a second time. Whatever replaces a
    // file on the way reopens it, which reads it afresh.
    const RecordFile::Sweep students(s.core.studentFile);
    const RecordFile::Sweep extensions(s.core.extendFile);
    try {
      LoadSettings(s, screen);
      VersionAndSharedSequence(s, screen);
      WebEngineStep(s, screen);
      KillIfThere(s, "pod");
    } catch (const FileError& e) {
      EndWithError(s, e);
    }
    // Comes after LoadSettings because the stamping in CountRecords takes its mask from the
    // settings.
    CountRecordsGuarded(s);
    RunStep(s, s.ports.maintenance.recoverCutImport);
    try {
      // Runs after recoverCutImport, so the chains are checked as that step leaves them.
      ReportBrokenChains(s);
    } catch (const FileError&) {
      // A check that cannot read leaves the start to the readers' own reports.
    }
  }
  // The block above has ended both sweeps by now, so networking starts without them.
  Finish(s, screen);
}

}  // namespace kvt
