/*
 * Publishes the full set of web pages, renders single list and flag pages, and checks that the web
 * folder is there. PublishWeb writes the home pages, then the level lists and grade pages, and
 * last the level pages, which read those lists back from file. WebRun gathers the outcome of a run
 * for one message at the end, while a page asked for singly reports at once. TestHtmlOK sets
 * WebEngineOn and may rename the htmlpath file; PublishWeb does nothing without both.
 */
#include "sharing/web/WebEngine.h"

#include <array>
#include <optional>

#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "sharing/web/WebLists.h"
#include "sharing/web/WebPage.h"
#include "core/settings/WebPageNames.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Handed to the wait window. The attendance lists take one step and the levels five, which leaves
// six for kHomePages; grade pages take no step of their own.
constexpr std::size_t kWebPageCount = 12;

// The network and web timers, paused for the run and re-armed however it ends.
class TimersPausedForWeb {
 public:
  explicit TimersPausedForWeb(ProgramState& s) : s_(s) {
    StopTimers(s);
    s.core.WebTimerWasOn = false;
  }
  ~TimersPausedForWeb() { StartNetworking(s_); }
  TimersPausedForWeb(const TimersPausedForWeb&) = delete;
  TimersPausedForWeb& operator=(const TimersPausedForWeb&) = delete;

 private:
  ProgramState& s_;
};

// How the run went: a page that was not written keeps WebPagesWritten
// false; the first failed write is told once a run.
class WebRun {
 public:
  explicit WebRun(ProgramState& s) : s_(s) {}
  PageResult Page(const std::string& myFile, const PageInput& input = {}) {
    const PageOutcome outcome = RenderPage(s_, myFile, input);
    // NotHere does not count against the run. A missing file does, but without a message; only
    // Failed supplies one.
    if (outcome.result == PageResult::Written || outcome.result == PageResult::NotHere) return outcome.result;
    whole_ = false;
    if (outcome.result == PageResult::Failed && failure_.empty()) failure_ = outcome.problem;
    return outcome.result;
  }
  void Failed(const std::string& problem) {
    whole_ = false;
    // Each problem is logged, though only the first is kept for the user.
    WriteMasterLog(s_, problem);
    if (failure_.empty()) failure_ = problem;
  }
  bool Whole() const { return whole_; }
  void TellFailure() {
    if (!failure_.empty()) Tell(s_, "KVT was not able to update your web pages." + std::string("\r\n") + failure_,
                                ui::MsgIcon::Exclamation, "Web Page Engine");
  }

 private:
  ProgramState& s_;
  bool whole_ = true;
  std::string failure_;
};

// Each level's list into QX<n>L.web, then the grade pages of every level.
void LevelAndGradePages(ProgramState& s, WebRun& run) {
  const LevelLists lists = CollectLevelLists(s);
  for (std::size_t level = 0; level < lists.size(); ++level) {
    const std::string file = LevelListFile("QX" + std::to_string(level) + "L");
    // Caught for each level, so one list that cannot be written does not hold back the others.
    try {
      ReplaceLines(s.fs, file, NamesOnly(lists[level]));
    } catch (const FileError& e) {
      run.Failed("Web list " + file + " not written: " + FileErrorMessage(s, e));
    }
  }
  for (std::size_t level = 0; level < lists.size(); ++level) {
    for (const char grade : s.core.kvt.GradeCodes) {
      if (!IsPageGradeCode(grade)) {
        WriteMasterLog(s, "Web page engine passes over the grade code " + std::string(1, grade));
        continue;
      }
      const std::vector<std::string> names = GradeList(lists[level], grade);
      PageInput input;
      // Only the address is kept, so names must outlive the call to Page, as it does within this
      // pass.
      input.gradeLines = &names;
      // A grade page takes in nothing but its template: without it, no
      // other grade page can be written either.
      if (run.Page("GR0" + std::to_string(level) + std::string(1, grade), input) == PageResult::MissingFile) return;
    }
  }
}

}  // namespace

void PublishWeb(ProgramState& s) {
  CoreState& c = s.core;
  SharingValues& sh = c.sharing;
  // Cleared before the checks, so every early return below leaves it false.
  c.WebPagesWritten = false;
  if (!s.fs.FileExists(sh.SharedFolder() + "htmlpath") || !IsWebPublisher(s)) return;
  if (RunStepOr(s, s.ports.startup.workingDirectoryFixedShown, false) || s.recordScreen.ShowsStudent() ||
      !sh.WebEngineOn)
    return;
  // With a pod file the two record-screen checks are skipped and the timers keep running.
  const bool pod = s.fs.FileExists("pod");
  if (!pod && (RunStepOr(s, s.ports.recordScreen.recordScreenShown, false) ||
               RunStepOr(s, s.ports.recordScreen.historyEditorShown, false)))
    return;
  // Declared before wait and run, so it is destroyed last: the timers start again only after the
  // window is closed and any failure has been told.
  std::optional<TimersPausedForWeb> timers;
  if (!pod) timers.emplace(s);

  WaitWindow wait(s, "KVT Home Page", kWebPageCount, "Web Page Engine is Publishing:");
  WebRun run(s);
  std::size_t order = 0;
  for (const char* page : kHomePages) {
    wait.Progress(++order);
    run.Page(page);
    // Asked again after each page, so switching the engine off during a run stops it at the next
    // page.
    if (!sh.WebEngineOn) break;
  }
  if (sh.WebEngineOn) {
    PrintInOpenWait(s, "Attendance Lists");
    wait.Progress(++order);
    try {
      LevelAndGradePages(s, run);
    } catch (const FileError& e) {
      run.Failed("Web lists not built: " + FileErrorMessage(s, e));
    }
    for (std::size_t level = 0; level <= 4 && sh.WebEngineOn; ++level) {
      PrintInOpenWait(s, c.site.LevelTitles[level]);
      wait.Progress(++order);
      run.Page("QX" + std::to_string(level) + "L");
    }
    // True only when the engine stayed on to the end and no page or list failed; a run cut short
    // keeps the false set at the start.
    c.WebPagesWritten = sh.WebEngineOn && run.Whole();
  }
  wait.Close();
  run.TellFailure();
}

namespace {

bool RenderToldPage(ProgramState& s, const std::string& myFile, const PageInput& input) {
  const PageOutcome outcome = RenderPage(s, myFile, input);
  // Here a missing file is told as well, unlike in a full run. NotHere returns false without a
  // message.
  if (outcome.result == PageResult::MissingFile || outcome.result == PageResult::Failed)
    Tell(s, outcome.problem, ui::MsgIcon::Exclamation, "Web Page Engine");
  return outcome.result == PageResult::Written;
}

}  // namespace

bool RenderListPage(ProgramState& s, const std::string& page, const WebListPage& lists) {
  PageInput input;
  input.lists = &lists;
  return RenderToldPage(s, page, input);
}

bool RenderFlagPage(ProgramState& s, const std::string& flagFile) {
  PageInput input;
  // A bare file name: FlagTable puts the web folder before it and marks the file for removal once
  // its table is written.
  input.flagData = flagFile;
  return RenderToldPage(s, "flag", input);
}

void TestHtmlOK(ProgramState& s) {
  SharingValues& sh = s.core.sharing;
  if (!sh.WebPath.empty() && s.fs.FolderExists(sh.WebPath)) {
    sh.WebEngineOn = true;
    return;
  }
  const bool drive = sh.WebPath.size() >= 2 && sh.WebPath[1] == ':';
  const bool driveReady = !drive || s.fs.FolderExists(sh.WebPath.substr(0, 2) + "\\");
  const std::string what = driveReady ? "The file path shown above does not exist." : "The disk drive shown above is not ready.";
  Tell(s,
       "We were not able to turn on your Web Engine. " + what + "\r\n" + "Your Web Engine will be disabled. " + "\r\n" +
           "When you correct this problem use your 'Site Editor' to turn it back on.",
       ui::MsgIcon::Exclamation, "Web Path = " + sh.WebPath);
  sh.WebEngineOn = false;
  // Every station that starts now finds the same folder missing: whichever
  // renames first switches the engine off for all.
  const std::string htmlpath = sh.SharedFolder() + "htmlpath";
  try {
    // A left-over htmlpath.txt would make the rename fail, so it goes first.
    if (s.fs.FileExists(htmlpath + ".txt")) s.fs.Kill(htmlpath + ".txt");
    s.fs.Rename(htmlpath, htmlpath + ".txt");
  } catch (const FileError& e) {
    // These two errors mean another station was quicker and the switch is already made; only other
    // failures are logged.
    if (e.Number() != ErrFileNotFound && e.Number() != ErrFileAlreadyExists)
      WriteMasterLog(s, "Web engine switched off, but " + htmlpath + " stays: " + FileErrorMessage(s, e));
  }
}

}  // namespace kvt
