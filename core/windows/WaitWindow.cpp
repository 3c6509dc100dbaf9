#include "core/windows/WaitWindow.h"

#include <algorithm>
#include <utility>

#include "core/services/PortCalls.h"
#include "core/windows/SharedWindows.h"
#include "core/windows/frmWait.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The wait window when it is loaded; nothing here loads it just to change it.
frmWait* LoadedWait(ProgramState& s) {
  ui::Form* f = ExistingWindow(s, frmWait::kName);
  return f && f->Loaded() ? dynamic_cast<frmWait*>(f) : nullptr;
}

void ShowPending(frmWait& wait) {
  if (wait.pendingValue) wait.ProgressBar1.SetValue(*std::exchange(wait.pendingValue, std::nullopt));
  if (wait.pendingCaption) wait.SetCaption(*std::exchange(wait.pendingCaption, std::nullopt));
}

// A task may update thousands of times a second; the screen sees the
// latest state at a bounded rate, and the end of the bar at once.
void Repaint(ProgramState& s, frmWait& wait, bool atOnce) {
  if (wait.pace.Due(s.clock->Timer()) || atOnce) ShowPending(wait);
}

}  // namespace

WaitWindow::WaitWindow(ProgramState& s, const std::string& line, std::size_t max, const std::string& caption)
    : s_(s) {
  frmWait* shown = SharedWindow<frmWait>(s);
  if (!shown) return;
  frmWait& wait = *shown;
  wait.Load();
  wait.Cls();
  wait.Print(line);
  wait.pace.Reset();
  wait.pendingValue.reset();
  wait.pendingCaption.reset();
  wait.ProgressBar1.SetValue(0);
  wait.ProgressBar1.SetMax(static_cast<double>(std::max<std::size_t>(max, 1)));
  wait.ProgressBar1.SetVisible(true);
  if (!caption.empty()) wait.SetCaption(caption);
  wait.Show();
}

WaitWindow::WaitWindow(ProgramState& s, const std::string& line) : WaitWindow(s, line, 1) {
  if (frmWait* wait = LoadedWait(s_)) wait->ProgressBar1.SetVisible(false);
}

WaitWindow::~WaitWindow() {
  try {
    Close();
  } catch (...) {
    // A window that cannot close must not turn one failure into two.
  }
}

void WaitWindow::Progress(std::size_t value) {
  frmWait* wait = LoadedWait(s_);
  if (!wait) return;
  const double max = wait->ProgressBar1.Max();
  const double held = std::min(static_cast<double>(value), max);
  wait->pendingValue = held;
  Repaint(s_, *wait, held >= max);
}

void WaitWindow::Caption(std::string_view caption) {
  if (LoadedWait(s_)) CaptionOpenWait(s_, std::string(caption));
}

void WaitWindow::Close() {
  if (frmWait* wait = LoadedWait(s_)) wait->Unload();
}

void CaptionOpenWait(ProgramState& s, const std::string& caption) {
  if (frmWait* wait = LoadedWait(s)) {
    wait->pendingCaption = caption;
    Repaint(s, *wait, false);
  }
}

void PrintInOpenWait(ProgramState& s, const std::string& line) {
  if (frmWait* wait = LoadedWait(s)) {
    wait->Cls();
    wait->Print(line);
  }
}

}  // namespace kvt
