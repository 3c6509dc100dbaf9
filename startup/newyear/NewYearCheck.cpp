#include "startup/newyear/NewYearCheck.h"

#include <optional>
#include <string>
#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "startup/ArchiveMode.h"
#include "startup/FileSteps.h"
#include "core/calendar/YearFolderPath.h"
#include "startup/newyear/MultiDirChoice.h"
#include "startup/newyear/NewYearFolders.h"
#include "startup/newyear/NewYearInstall.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

using Next = StartUpNext;

// Loop-backs inside one run (the folder choice, a pending installation the
// unpacking window did not finish, a bump.tmp found beside another folder).
constexpr int kNewYearRoundLimit = 10;

[[noreturn]] void NewYearLoopStopped(ProgramState& s, const std::string& where) {
  WriteMasterLog(s, "The new-year check stopped repeating itself: " + where);
  Tell(s,
       "KVT could not finish setting up this year's data folder (" + where + "). Please call " +
           s.install.supportPhone + " for assistance.",
       ui::MsgIcon::Exclamation, "New School Year");
  EndProgram("new-year check repeats", 1);
}

class NewYearRun {
 public:
  explicit NewYearRun(ProgramState& s) : s_(s), st_(s.startup) {}

  Next Go() {
    for (int round = 0;; ++round) {
      if (round >= kNewYearRoundLimit) NewYearLoopStopped(s_, "a pending installation in " + s_.fs.CurDir());
      inYearFolder_ = IsYearFolder(st_.DataFolder, YearFolderName(s_));
      parent_ = ParentOf(st_.DataFolder);
      if (const std::optional<Next> early = LookForThisYear()) return *early;
      if (const std::optional<Next> early = EnterDataFolder()) return *early;
      if (ChoseAnotherFolder()) continue;
      if (PendingInstallationLoopsBack()) continue;
      RenameKvtFiles(s_);
      if (marked_) {
        Trace(s_, "This is a newyear, we will exit sub here with q$=FromTheTop");
        return Next::FromTheTop;
      }
      if (inYearFolder_) return Next::GoOn;
      if (PendingBesideOtherFolder()) continue;
      LabelArchive();
      return Next::GoOn;
    }
  }

 private:
  std::string ThisYear() const { return parent_ + YearFolderName(s_); }
  std::string LastYear() const { return parent_ + LastYearFolderName(s_); }

  // This year's folder found or made, with the handling of an unreachable
  // drive or shared folder.
  std::optional<Next> LookForThisYear() {
    try {
      return MakeThisYear();
    } catch (const FileError& e) {
      Trace(s_, std::string("----ERROR TRAP - IsThisNewYear/WhereIsTheDrive/") + e.what());
      if (e.Number() == ErrDeviceUnavailable) return DriveUnavailable();
      ui::MessageRequest box;
      box.prompt = "Can't get to " + s_.core.sharing.SharedFolder();
      box.buttons = ui::MsgButtons::OKCancel;
      Ask(s_, box);
      s_.core.sharing.SetSharedFolder("");
      s_.core.sharing.SharingStop = true;
      RunStep(s_, s_.ports.sharing.setSharingPath);
      OpenWindow(s_, s_.ports.startup.showWorkingDirectoryFixed);
      return Next::FromTheTop;
    }
  }

  Next DriveUnavailable() {
    const ui::MsgResult answer =
        Ask(s_,
            "Unable to locate drive " + st_.DataFolder.substr(0, 2) +
                " Perhaps your network is down or you are not logged on to your computer correctly. You might try "
                "restarting your computer. Click 'Ignore' and we will attempt to launch kvt with data on your local "
                "hard drive.",
            ui::MsgButtons::AbortRetryIgnore, ui::MsgIcon::Exclamation);
    if (answer == ui::MsgResult::Abort) EndProgram("abort", 0);
    if (answer == ui::MsgResult::Retry) {
      RunStep(s_, s_.ports.startup.repaintPause);
      EndProgram("retry: launch again", 0);
    }
    Tell(s_, "The data you are about to view may not be current.");
    return Next::LoadSiteData;
  }

  std::optional<Next> MakeThisYear() {
    const std::filesystem::path lookedFor = s_.fs.Resolve(ThisYear());  // an unknown drive says so here
    if (s_.fs.FolderExists(ThisYear())) return std::nullopt;
    Trace(s_, "Launching First time KVTDIR doesn't exist");
    // Names the folder on this machine, for whoever reads the log after the
    // installation choices came up where a school was expected.
    Trace(s_, "Looked for " + ThisYear() + " at " + lookedFor.string());
    for (const std::string& folder : {std::string("c:\\kvt"), ThisYear()}) {
      try {
        if (!s_.fs.FolderExists(folder)) s_.fs.MkDir(folder);
      } catch (const FileError&) {
        // A folder that cannot be made shows when it is entered.
      }
    }
    if (!s_.fs.FolderExists(ThisYear())) {
      // A parent that is not there: the start-up's own handling of a data
      // folder it cannot enter puts the pointer back on the default.
      Trace(s_, "Could not create " + ThisYear());
      return Next::GoOn;
    }
    ChangeInto(s_, ThisYear());
    const std::string lastYear = WithBackslash(LastYear());
    if (s_.fs.FileExists(lastYear + "multidir.txt")) {
      CarryFolderList(lastYear + "multidir.txt");
      return Next::FromTheTop;
    }
    if (s_.fs.FileExists(lastYear + "sharing.txt") && FetchedFromSharedFolder(lastYear + "sharing.txt")) {
      return std::nullopt;
    }
    marked_ = true;
    OpenWindow(s_, s_.ports.startup.showNewYear);
    return std::nullopt;
  }

  // Last year's list of folders, naming this year's folders.
  void CarryFolderList(const std::string& lastYearsList) {
    Trace(s_, "Multiple directories detected in last year's configuration");
    std::vector<std::string> lines = ReadLines(s_.fs, lastYearsList);
    for (std::string& line : lines) line = FolderLineForThisYear(line, LastYearFolderName(s_), YearFolderName(s_));
    ReplaceLines(s_.fs, WithBackslash(ThisYear()) + "multidir.txt", lines);
    ReplaceLines(s_.fs, s_.BasePath() + "multidir.txt", lines);
    ChangeInto(s_, s_.BasePath());
    RewriteDataPointer(s_, RenameYearComponent(PointedDataFolder(s_), LastYearFolderName(s_), YearFolderName(s_)));
  }

  // This year's data published in the shared folder.
  bool FetchedFromSharedFolder(const std::string& lastYearsSharing) {
    Trace(s_, "sharing.txt was found in last year's folder");
    s_.core.sharing.SetSharedFolder(SharedFolderIn(s_, lastYearsSharing));
    const std::string& shared = s_.core.sharing.SharedFolder();
    const std::string& dir = YearFolderName(s_);
    if (shared.empty() || !s_.fs.FileExists(shared + "kvt." + dir)) return false;
    const std::string text = "Data files have been located in your shared directory on the network. Would you like to "
                             "use those files at this time?";
    Trace(s_, "Dialog Box:" + text);
    if (Ask(s_, text, ui::MsgButtons::YesNo, ui::MsgIcon::None, "Installing Data " + shared) != ui::MsgResult::Yes) {
      EndProgram("shared data refused", 0);
    }
    Trace(s_, "Responce was YES");
    ChangeInto(s_, ThisYear());
    std::string sequence;
    try {
      const std::vector<std::string> seq = ReadBoundedLines(s_.fs, shared + "pubseq.dat", kSmallMarkerLimit);
      if (!seq.empty()) sequence = seq[0];
    } catch (const FileError&) {
      // Without it the newest by day code and number is taken.
    }
    const std::string students = NewestPublishedStudentFile(s_.fs.List(shared + "maindata.*." + dir), sequence, dir);
    // kvt.dat comes last: a fetch cut short leaves a folder without it,
    // which the next start takes to the installation choices.
    const std::vector<std::pair<std::string, std::string>> copies = {
        {students.empty() ? "" : shared + students, "maindata.dat"},
        {shared + "extend." + dir, "extend.dat"},
        {shared + "teacher." + dir, "teacher.dat"},
        {shared + "site." + dir, "site.dat"},
        {shared + "pubseq.dat", "pubseq.dat"},
        {lastYearsSharing, "sharing.txt"},
        {shared + "kvt." + dir, "kvt.dat"}};
    for (const auto& [from, to] : copies) {
      if (from.empty()) continue;
      try {
        CopyWhole(s_.fs, from, to);
        Trace(s_, "FileCopy " + from + " to " + to);
      } catch (const FileError& e) {
        Trace(s_, "FileCopy " + from + " failed: " + e.what());
      }
    }
    Trace(s_, Rule(42));
    Trace(s_, "Testing for success of above file copies");
    for (const std::string& name : s_.fs.List("*.dat")) Trace(s_, name);
    Trace(s_, Rule(42));
    RewriteDataPointer(s_, ThisYear());
    return true;
  }

  // Into the data folder; a year folder that cannot be entered ends the run.
  std::optional<Next> EnterDataFolder() {
    try {
      ChangeInto(s_, st_.DataFolder);
    } catch (const FileError&) {
      // Tried again below when it is a year folder; otherwise the archive steps move on.
    }
    if (inYearFolder_) {
      Trace(s_, "Does " + st_.DataFolder + " exist?");
      try {
        ChangeInto(s_, st_.DataFolder);
      } catch (const FileError& e) {
        Trace(s_, std::string(" --- ERROR TRAP - IsThisNewYear / testKVTfile / ") + e.what());
        return marked_ ? Next::FromTheTop : Next::GoOn;
      }
    }
    Trace(s_, "Yes it Does!");
    Trace(s_, "CurDir=" + s_.fs.CurDir());
    Trace(s_, Rule(20));
    return std::nullopt;
  }

  // The folder list. The choice is offered once a run: a chosen folder that holds
  // its own list would otherwise ask for ever.
  bool ChoseAnotherFolder() {
    Trace(s_, "Testing for Multiple Directories");
    if (chosen_ || !s_.fs.FileExists("MultiDir.txt")) return false;
    Trace(s_, "Mulitple Directories found");
    keptPath_ = st_.DataFolder;
    chosen_ = true;
    st_.DataFolder = ChooseDataFolder(s_);
    try {
      ChangeInto(s_, st_.DataFolder);
    } catch (const FileError&) {
      // The next round says what became of it.
    }
    return true;
  }

  // A pending installation; true when the run goes back to the year folder.
  bool PendingInstallationLoopsBack() {
    const std::string thisYear = WithBackslash(ThisYear());
    Trace(s_, "Testing for bump.tmp");
    if (s_.fs.FileExists(thisYear + "bump.tmp")) {
      ChangeInto(s_, ThisYear());
      Trace(s_, "bump.tmp found current directory changed to: " + ThisYear());
      Trace(s_, "CurDir=" + s_.fs.CurDir());
      BeginInstallLog(s_);
      Trace(s_, Rule(21));
    }
    if (!s_.fs.FileExists("bump.tmp")) return false;
    RewriteDataPointer(s_, keptPath_.empty() ? ThisYear() : keptPath_);
    const std::string here = s_.fs.CurDir();
    // Beside this year's folder; a bump.tmp in some other folder takes the
    // folder beside that one.
    const std::string lastYear =
        BesideYearFolder(here, YearFolderName(s_), LastYearFolderName(s_)).value_or(ParentOf(here) + LastYearFolderName(s_));
    marked_ = true;
    Trace(s_, "NewYear is TRUE");
    if (s_.fs.FileExists(WithBackslash(lastYear) + "kvt.dat") || s_.fs.FileExists("kvt.dat")) {
      CarryOverLastYear(s_, lastYear);
      return false;
    }
    Trace(s_, "calling frmLastYearGone");
    const bool unpacked = OpenWindowOr(s_, s_.ports.startup.showLastYearGone, false);
    if (unpacked) s_.core.School.clear();
    return true;
  }

  // A pending installation in this year's folder comes before a
  // data folder that names another folder.
  bool PendingBesideOtherFolder() {
    Trace(s_, "This is not the KVTDIR could be archive? newyear?");
    try {
      st_.DataFolder = parent_;
      ChangeInto(s_, parent_);
      ChangeInto(s_, ThisYear());
      st_.DataFolder = s_.fs.CurDir();
    } catch (const FileError&) {
      return false;
    }
    return s_.fs.FileExists("bump.tmp");
  }

  // The folder the pointer names is an archive; it never shares.
  void LabelArchive() {
    st_.DataFolder = PointedDataFolder(s_);
    try {
      ChangeInto(s_, st_.DataFolder);
    } catch (const FileError& e) {
      Trace(s_, std::string("----ERROR TRAP - IsThisNewYear/WorkingDirectoryError/") + e.what());
      OpenWindow(s_, s_.ports.startup.showWorkingDirectoryFixed);
      EndProgram("archive folder", 1);
    }
    SetArchiveText(s_, st_.DataFolder);
    KillIfThere(s_, "sharing.txt");
  }

  ProgramState& s_;
  StartupState& st_;
  bool inYearFolder_ = false;
  bool marked_ = false;
  bool chosen_ = false;
  std::string parent_;
  std::string keptPath_;
};

}  // namespace

StartUpNext IsThisNewYear(ProgramState& s) {
  if (++s.startup.newYearRuns > kNewYearRunLimit) NewYearLoopStopped(s, "the start-up began again too often");
  return NewYearRun(s).Go();
}

}  // namespace kvt
