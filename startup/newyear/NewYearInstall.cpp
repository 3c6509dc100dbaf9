#include "startup/newyear/NewYearInstall.h"

#include <string>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/services/LogLine.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "startup/FileSteps.h"
#include "startup/StartUpMessages.h"
#include "startup/newyear/NewYearFolders.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void InstallLogLine(ProgramState& s, const std::string& line) { AppendLogLine(s, kInstallLog, line); }

void InstallLogAndTrace(ProgramState& s, const std::string& line) {
  InstallLogLine(s, line);
  Trace(s, line);
}

// The settings files that follow the school into the new year.
const char* const kCarriedFiles[] = {"sharing.txt", "AdayBday",  "dtbs.dat",       "flag.dat",
                                     "QXalias.dat", "OverRideDPX", "SortByGrade.dat", "StepUp.dat",
                                     "TardyMethod.txt", "maker.dat", "mdc.txt"};

void CarryIfThere(ProgramState& s, const std::string& from, const std::string& to) {
  try {
    if (s.fs.FileExists(from)) CopyWhole(s.fs, from, to);
  } catch (const FileError&) {
    // The log line below tells whether it arrived.
  }
}

[[noreturn]] void AbortWithoutSiteFile(ProgramState& s) {
  const std::string line = "Installation Aborted: Cannot locate last year's site.dat file";
  Tell(s, "Cannot locate last year's site.dat file", ui::MsgIcon::None, "Installation Aborted");
  Trace(s, line);
  InstallLogLine(s, line);
  InstallLogLine(s, std::string(61, '+'));
  EndProgram("installation aborted", 0);
}

// kvt.dat from the chosen source, with bump.tmp gone only once it is whole.
void RewriteConfiguration(ProgramState& s) {
  const std::vector<std::string> lines = ReadLines(s.fs, "kvt.tmp");
  InstallLogAndTrace(s, "Rewriting KVT.DAT");
  if (!lines.empty()) Trace(s, lines[0]);
  ReplaceLines(s.fs, "kvt.dat", lines);
  // A start cut short after this finds no bump.tmp; the start-up's own
  // newkvt.dat step then installs the same configuration.
  KillIfThere(s, "bump.tmp");
  KillIfThere(s, "newkvt.dat");
  KillIfThere(s, "kvt.tmp");
}

void TellInstalled(ProgramState& s) {
  const std::string text = "Your software has been updated for the " + ThisSchoolYearText(s) + " school year.";
  Tell(s, text, ui::MsgIcon::None, "Good News!!!  - " + s.fs.CurDir());
  InstallLogAndTrace(s, "MsgBox=" + text);
  InstallLogLine(s, std::string(78, '+'));
  const std::vector<std::string> kvt = ReadLines(s.fs, "kvt.dat");
  const std::vector<std::string> fields = SplitFields(kvt.empty() ? "" : kvt[0]);
  s.core.School = fields.empty() ? "" : fields[0];
  const bool tracing = s.startup.StartUpLogOn;
  s.startup.StartUpLogOn = false;
  RunStep(s, s.ports.startup.blab, " - " + ThisSchoolYearText(s) + " data files installed");
  s.startup.StartUpLogOn = tracing;
}

std::string KvtToDatName(const std::string& kvtName) { return kvtName.substr(0, kvtName.size() - 3) + "dat"; }

std::string StationNameForReport(ProgramState& s) {
  try {
    if (s.fs.FileExists("myID.txt")) {
      const std::vector<std::string> lines = ReadLines(s.fs, "myID.txt");
      if (!lines.empty() && !lines[0].empty()) return lines[0];
    }
  } catch (const FileError&) {
    // An unreadable myID.txt names nobody, as a missing one.
  }
  return "SomeOne";
}

// New data was installed over this year's own: the installed files win,
// the maker hears of it, and the user starts again.
[[noreturn]] void TwiceIsBad(ProgramState& s, const std::string& why) {
  StartupState& st = s.startup;
  Trace(s, "----ERROR TRAP - IsThisNewYear/TwiceIsBad/" + why);
  Tell(s, "You have installed new data over your current records!\rIf you think you need to reverse this please call " +
              s.install.supportPhone + " for assistance.");
  if (s.core.sharing.HostName.empty()) s.core.sharing.HostName = s.shell->HostName();
  const std::string subject = " - DATA OVERWRITE!";
  Trace(s, "Calling Blab with q$=" + subject);
  AppendMasterLogLine(s, ZoneLine().Zone(NowText(s)).Zone(s.core.sharing.HostName).Zone(StationNameForReport(s)).Zone(subject).Text());
  const bool tracing = st.StartUpLogOn;
  st.StartUpLogOn = false;
  RunStep(s, s.ports.startup.blab, subject);
  st.StartUpLogOn = tracing;
  Trace(s, "Returning from Blab");
  AppendMasterLogLine(s, ZoneLine()
                             .Zone(NowText(s))
                             .Zone(s.ports.startup.blab ? "Attempted to send report" : "SMTP has been disabled. Report not sent")
                             .Text());
  for (const std::string& name : s.fs.List("*.kvt")) {
    try {
      // The installed file replaces the .dat whole: never neither of them.
      CopyWhole(s.fs, name, KvtToDatName(name));
      s.fs.Kill(name);
    } catch (const FileError&) {
      // It stays, for the reason below.
    }
  }
  // A .kvt that could not take its place stays (removing it would lose the
  // installed data) and is said once here, not met silently at each start.
  const std::vector<std::string> left = s.fs.List("*.kvt");
  if (!left.empty()) {
    WriteMasterLog(s, "TwiceIsBad: " + left.front() + " could not be replaced in " + s.fs.CurDir());
    Tell(s, left.front() + " in " + s.fs.CurDir() + " could not be put in place of " + KvtToDatName(left.front()) +
                ". Do not start KVT again before you call " + s.install.supportPhone + " for assistance.",
         ui::MsgIcon::Exclamation);
  } else {
    Tell(s, "Now please resart your Quorin Level Program");
  }
  Trace(s, std::string(44, '!'));
  Trace(s, "Program is shutting down after 'TwiceIsBad'");
  Trace(s, "StartUp.log is being renamed ShutDown.log");
  Trace(s, std::string(44, '!'));
  try {
    const std::string log = s.BasePath() + "Startup.log";
    CloseStartUpLog(s);
    if (s.fs.FileExists(log)) {
      KillIfThere(s, s.BasePath() + "ShutDown.log");
      s.fs.Rename(log, s.BasePath() + "ShutDown.log");
    }
  } catch (const FileError&) {
    // The program ends either way; the name is only for support.
  }
  EndProgram("TwiceIsBad", 0);
}

}  // namespace

void BeginInstallLog(ProgramState& s) {
  InstallLogLine(s, std::string(69, '+'));
  InstallLogLine(s, "Data Updated for " + ThisSchoolYearText(s) + " school year at " + NowText(s));
}

void CarryOverLastYear(ProgramState& s, const std::string& lastYearFolder) {
  const std::string last = WithBackslash(lastYearFolder);
  if (s.fs.FileExists(last + "kvt.dat")) CopyWhole(s.fs, last + "kvt.dat", "kvt.tmp");
  if (s.fs.FileExists(last + "site.dat")) {
    CopyWhole(s.fs, last + "site.dat", "site.dat");
  } else if (!s.fs.FileExists("site.dat")) {
    AbortWithoutSiteFile(s);
  }
  for (const char* name : kCarriedFiles) {
    CarryIfThere(s, last + name, name);
    const std::string found = s.fs.FileExists(name) ? "file found" : "file not found";
    InstallLogLine(s, ZoneLine().Join("FileCopy" + last + name).Zone(found).Text());
    Trace(s, ZoneLine().Join("FileCopy " + last + name).Zone(found).Text());
  }
  InstallLogAndTrace(s, std::string(46, '='));
  InstallLogAndTrace(s, "Testing for successfull file copies:");
  for (const std::string& name : s.fs.List("*.dat")) InstallLogAndTrace(s, name);
  InstallLogAndTrace(s, std::string(46, '='));
  // The source of kvt.dat: the shipped one, last year's, this year's own.
  // Copies, not renames: until kvt.dat is rewritten every source stays.
  if (s.fs.FileExists("newkvt.dat")) {
    InstallLogLine(s, "newkvt.dat file shipped");
    CopyWhole(s.fs, "newkvt.dat", "kvt.tmp");
  }
  if (!s.fs.FileExists("kvt.tmp") && s.fs.FileExists("kvt.dat")) CopyWhole(s.fs, "kvt.dat", "kvt.tmp");
  RewriteConfiguration(s);
  for (const char* pattern : {"*.csv", "*.xls", "*.doc"}) {
    for (const std::string& name : s.fs.List(pattern)) s.fs.Kill(name);
  }
  TellInstalled(s);
}

void RenameKvtFiles(ProgramState& s) {
  const std::vector<std::string> names = s.fs.List("*.kvt");
  for (const std::string& name : names) {
    if (s.fs.FileExists(KvtToDatName(name))) TwiceIsBad(s, "58 File already exists: " + KvtToDatName(name));
  }
  for (const std::string& name : names) {
    try {
      s.fs.Rename(name, KvtToDatName(name));
    } catch (const FileError& e) {
      TwiceIsBad(s, std::to_string(e.Number()) + " " + e.what());
    }
  }
}

}  // namespace kvt
