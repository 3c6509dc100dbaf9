/*
 * Shows a data copy's progress in a modal window and hands back its result. CopyDataFiles stores
 * the folders through Prepare and shows the window; loading arms the timer, and its first tick
 * runs the whole copy, which reports through the callbacks of a CopyView. The result is kept in
 * the form, and closing the window lets CopyDataFiles return it.
 */
#include "sharing/windows/frmCopyDataFiles.h"

#include "core/windows/ScreenCatchUp.h"
#include "platform/ui/Colors.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr Color kAtRest = ui::Rgb(255, 255, 192);
constexpr Color kRunning = ui::Rgb(128, 255, 128);
constexpr Color kDone = ui::Rgb(255, 224, 192);

}  // namespace

frmCopyDataFiles::frmCopyDataFiles(ui::Host& h, ProgramState& s) : ui::Form(h, kName), s_(s) {
  Design();
  OnLoad = [this] {
    SetLeft(500);
    SetTop(1000);
    // Colours, captions and progress are set at load and not in Design, so another showing does
    // not begin with the last run's end state.
    for (ui::Label* label : {&Label1, &Label2, &Label3}) label->SetBackColor(kAtRest);
    Label4.SetCaption("Please wait.");
    Label4.SetForeColor(ui::Rgb(0, 0, 255));
    Label5.SetCaption("from:");
    Label6.SetCaption("to:");
    ProgressBar1.SetValue(0);
    Timer1.SetEnabled(true);
  };
  Timer1.OnTimer = [this] { RunOnce(); };
}

void frmCopyDataFiles::Design() {
  SetCaption("Copy Data Files");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetControlBox(false);
  SetShowInTaskbar(false);
  Move(500, 1000, 5835, 3300);
  Label1.SetCaption(" Copying Main Data Files");
  Label1.Move(240, 240, 5235, 285);
  Label2.SetCaption(" Copying Extended Data Files");
  Label2.Move(240, 600, 5235, 285);
  Label3.SetCaption("Copying Supporting Data Files");
  Label3.Move(240, 960, 5235, 285);
  Label4.Move(240, 1380, 5235, 285);
  Label5.Move(240, 1740, 5235, 285);
  Label6.Move(240, 2040, 5235, 285);
  ProgressBar1.SetMin(0);
  ProgressBar1.SetMax(17);
  ProgressBar1.Move(240, 2400, 5235, 300);
  Timer1.SetInterval(60);
  Timer1.SetEnabled(false);
}

void frmCopyDataFiles::Prepare(std::string from, std::string to) {
  from_ = std::move(from);
  to_ = std::move(to);
}

// Any phase other than 1 or 2 falls to the third label.
ui::Label& frmCopyDataFiles::PhaseLabel(int phase) { return phase == 1 ? Label1 : phase == 2 ? Label2 : Label3; }

void frmCopyDataFiles::RunOnce() {
  if (running_) return;
  running_ = true;
  // The timer is stopped before the copy starts, because the pause callback handles waiting events
  // and a further tick could arrive in the middle of the run.
  Timer1.SetEnabled(false);
  CopyView view;
  view.notice = [this](const std::string& text) {
    Label4.SetCaption(text);
    // A notice that begins with "Please wait" is red, any other blue.
    Label4.SetForeColor(text.rfind("Please wait", 0) == 0 ? ui::Rgb(255, 0, 0) : ui::Rgb(0, 0, 255));
    RepaintPause(s_);
  };
  view.folders = [this](const std::string& from, const std::string& to) {
    Label5.SetCaption(from);
    Label6.SetCaption(to);
  };
  view.progress = [this](int value) { ProgressBar1.SetValue(value); };
  view.phase = [this](int phase, bool done) {
    PhaseLabel(phase).SetBackColor(done ? kDone : kRunning);
    Refresh();
  };
  view.pause = [this] { s_.host->DoEvents(); };
  // result_ has to be stored before Unload, which lets ShowModal return and the caller read it.
  result_ = RunDataCopy(s_, from_, to_, view);
  running_ = false;
  Hide();
  Unload();
}

CopyResult CopyDataFiles(ProgramState& s, const std::string& from, const std::string& to) {
  // Without the registered window the same copy runs with no view, so nothing is shown on the way.
  if (!s.forms || !s.forms->Registered(frmCopyDataFiles::kName)) return RunDataCopy(s, from, to);
  auto& window = s.forms->Get<frmCopyDataFiles>();
  window.Prepare(from, to);
  window.ShowModal();
  return window.Result();
}

}  // namespace kvt
