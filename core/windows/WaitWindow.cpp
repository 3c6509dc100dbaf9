#include "core/windows/WaitWindow.h"

#include <algorithm>

#include "core/windows/SharedWindows.h"
#include "core/windows/frmWait.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The wait window when it is loaded; nothing here loads it just to change it.
frmWait* LoadedWait(ProgramState& s) {
  if (!s.forms) return nullptr;
  ui::Form* f = s.forms->Existing(frmWait::kName);
  return f && f->Loaded() ? dynamic_cast<frmWait*>(f) : nullptr;
}

}  // namespace

WaitWindow::WaitWindow(ProgramState& s, const std::string& line, std::size_t max) : s_(s) {
  if (!s.forms) return;
  if (!s.forms->Registered(frmWait::kName)) RegisterSharedWindows(s);
  auto& wait = s.forms->Loaded<frmWait>();
  wait.Cls();
  wait.Print(line);
  wait.ProgressBar1.SetValue(0);
  wait.ProgressBar1.SetMax(static_cast<double>(std::max<std::size_t>(max, 1)));
  wait.ProgressBar1.SetVisible(true);
  wait.Show();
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
  ui::ProgressBar& bar = wait->ProgressBar1;
  bar.SetValue(std::min(static_cast<double>(value), bar.Max()));
}

void WaitWindow::Caption(const std::string& caption) { CaptionOpenWait(s_, caption); }

void WaitWindow::Close() {
  if (frmWait* wait = LoadedWait(s_)) wait->Unload();
}

void CaptionOpenWait(ProgramState& s, const std::string& caption) {
  if (frmWait* wait = LoadedWait(s)) wait->SetCaption(caption);
}

void PrintInOpenWait(ProgramState& s, const std::string& line) {
  if (frmWait* wait = LoadedWait(s)) {
    wait->Cls();
    wait->Print(line);
  }
}

}  // namespace kvt
