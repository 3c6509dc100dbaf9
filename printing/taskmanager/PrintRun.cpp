/*
 * Runs the ticked print tasks in a fixed order inside one print job, opening each through its
 * port. RunPrintTasks first asks about batches, then changes the main window's caption and holds
 * the printer's file notices while RunTasks works. The slips and the attendance lists share one
 * queue, which the screen builds on first need. Caption and notices are both put back when the run
 * ends, by an exception too.
 */
#include "printing/taskmanager/PrintRun.h"

#include "core/services/PortCalls.h"
#include "core/services/PrintJob.h"
#include "core/services/UserTalk.h"
#include "core/settings/StationRole.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/print/Printer.h"
#include "platform/ui/Host.h"
#include "printing/taskmanager/TardyLists.h"
#include "printing/taskmanager/TaskManagerTexts.h"
#include "state/ProgramState.h"
#include "core/windows/ScreenCatchUp.h"
#include "core/windows/WindowNames.h"

namespace kvt {
namespace {

ui::Form* MainWindow(ProgramState& s) { return ExistingWindow(s, kMainWindowName); }

// On an Editor the steps that look for the Publisher in the caption act
// as there, for the length of the run.
class PublisherCaption {
 public:
  // Without a main window the object does nothing; otherwise the caption is kept whether or not it
  // is changed.
  explicit PublisherCaption(ProgramState& s) : main_(MainWindow(s)) {
    if (!main_) return;
    kept_ = main_->Caption();
    if (IsEditorStation(s.core.sharing)) main_->SetCaption("Publisher");
  }
  // Runs when RunPrintTasks is left by return or exception, so the borrowed caption cannot outlast
  // the run.
  ~PublisherCaption() {
    if (main_) main_->SetCaption(kept_);
  }
  PublisherCaption(const PublisherCaption&) = delete;
  PublisherCaption& operator=(const PublisherCaption&) = delete;

 private:
  ui::Form* main_;
  std::string kept_;
};

bool ConfirmBatches(ProgramState& s) {
  ui::MessageRequest warning;
  warning.prompt = kBatchWarning;
  warning.buttons = ui::MsgButtons::OKCancel;
  warning.icon = ui::MsgIcon::Exclamation;
  warning.title = "Warning:";
  return Ask(s, warning) == ui::MsgResult::OK;
}

// An empty queue ends only this step, as the return goes back to RunTasks. The copies are stored
// in the site settings before the lists open.
void AttendanceLists(ProgramState& s, const PrintRunChoices& c, PrintRunScreen& screen) {
  const long queued = screen.BuildQueueOnce();
  if (queued == 0) {
    if (s.host) s.host->Beep();
    Tell(s, kNoDetentions, ui::MsgIcon::None, "Please Note...");
    return;
  }
  s.core.site.AttendanceCopies = static_cast<long>(Val(c.copies));
  OpenWindow(s, s.ports.printing.printDetentionLists);
}

void RunTasks(ProgramState& s, const PrintRunChoices& c, PrintRunScreen& screen) {
  if (c.slips) {
    screen.TaskStarted(PrintTaskKind::Slips);
    RepaintPause(s);
    // Called for its effect alone; the attendance step asks again for the count.
    screen.BuildQueueOnce();
    OpenWindow(s, s.ports.printing.printSlips);
  }
  if (c.attendance) {
    screen.TaskStarted(PrintTaskKind::Attendance);
    RepaintPause(s);
    AttendanceLists(s, c, screen);
  }
  if (c.callHome) {
    screen.TaskStarted(PrintTaskKind::CallHome);
    RepaintPause(s);
    OpenWindow(s, s.ports.entry.printContactHome);
  }
  if (c.autoReports) {
    screen.TaskStarted(PrintTaskKind::AutoReports);
    RepaintPause(s);
    OpenWindow(s, s.ports.printing.autoReports);
  }
  if (s.fs.FileExists("TardyMethod.txt")) PrintTardyLists(s);
}

}  // namespace

bool RunPrintTasks(ProgramState& s, const PrintRunChoices& c, PrintRunScreen& screen) {
  // Asked before anything is changed, so a cancel has nothing to undo.
  if (c.batchWarning && !ConfirmBatches(s)) return false;
  const PublisherCaption caption(s);
  // The run's printouts are told where they went once, at its end.
  Printer* printer = s.host ? &s.host->printer() : nullptr;
  if (printer) printer->HoldFileNotices(true);
  try {
    PrintJob(s, PrintTitle{"Task Manager"}, [&] { RunTasks(s, c, screen); });
  } catch (...) {
    // The hold is released on this path as well, or the printer would go on holding notices after
    // a failed run.
    if (printer) printer->HoldFileNotices(false);
    throw;
  }
  if (printer) printer->HoldFileNotices(false);
  return true;
}

}  // namespace kvt
