#include "core/windows/SharedWindows.h"

#include <algorithm>
#include <stdexcept>

#include "core/windows/ScreenCatchUp.h"
#include "core/services/SeamCalls.h"
#include "core/services/TimerControl.h"
#include "core/windows/WindowSeams.h"
#include "core/windows/frmQuicky.h"
#include "core/windows/frmSpinner.h"
#include "core/windows/frmWait.h"
#include "platform/ui/Dialogs.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void EnsureRegistered(ProgramState& s) {
  if (!s.forms->Registered("frmQuicky")) RegisterSharedWindows(s);
}

// The wait window when it is loaded; the seams never load it just to
// change it.
frmWait* LoadedWait(ProgramState& s) {
  ui::Form* f = s.forms->Existing("frmWait");
  return f && f->Loaded() ? dynamic_cast<frmWait*>(f) : nullptr;
}

void ShowWait(ProgramState& s, const std::string& line, std::size_t max) {
  auto& wait = s.forms->Loaded<frmWait>("frmWait");
  wait.Cls();
  wait.Print(line);
  // The bar needs a range: an empty file still shows a bar from 0 to 1.
  wait.ProgressBar1.SetValue(0);
  wait.ProgressBar1.SetMax(static_cast<double>(std::max<std::size_t>(max, 1)));
  wait.ProgressBar1.SetVisible(true);
  wait.Show();
}

void SetWaitProgress(ProgramState& s, std::size_t value) {
  frmWait* wait = LoadedWait(s);
  if (!wait) return;
  ui::ProgressBar& bar = wait->ProgressBar1;
  bar.SetValue(std::min(static_cast<double>(value), bar.Max()));
}

}  // namespace

void RegisterSharedWindows(ProgramState& s) {
  if (!s.forms) throw std::logic_error("RegisterSharedWindows before AttachUi");
  ui::Host& host = s.forms->host();
  s.forms->Register("frmWait", [&host] { return std::make_unique<frmWait>(host); });
  s.forms->Register("frmQuicky", [&host] { return std::make_unique<frmQuicky>(host); });
  s.forms->Register("frmSpinner", [&host] { return std::make_unique<frmSpinner>(host); });
  s.forms->Register("ScreenCatchUp", [&host, &s] { return std::make_unique<ScreenCatchUp>(host, s); });
}

void InstallSharedWindowSeams(ProgramState& s) {
  if (!s.host || !s.forms) throw std::logic_error("InstallSharedWindowSeams before AttachUi");
  RegisterSharedWindows(s);
  CoreSeams& seams = s.core.seams;
  seams.stopTimers = [](ProgramState& st) { StopTimers(st); };
  seams.startNetworking = [](ProgramState& st) { StartNetworking(st); };
  seams.showMessage = [](ProgramState& st, const std::string& text) { ui::MsgBox(*st.host, text); };
  seams.showNotice = [](ProgramState& st, const std::string& text, ui::MsgIcon icon, const std::string& title) {
    ui::MsgBox(*st.host, text, ui::MsgButtons::OK, icon, title);
  };
  seams.ask = [](ProgramState& st, const ui::MessageRequest& question) { return st.host->ShowMessage(question); };
  seams.showWait = ShowWait;
  seams.setWaitProgress = SetWaitProgress;
  seams.setWaitCaption = [](ProgramState& st, const std::string& caption) {
    if (frmWait* wait = LoadedWait(st)) wait->SetCaption(caption);
  };
  seams.printInWait = [](ProgramState& st, const std::string& line) {
    if (frmWait* wait = LoadedWait(st)) {
      wait->Cls();
      wait->Print(line);
    }
  };
  seams.closeWait = [](ProgramState& st) {
    if (frmWait* wait = LoadedWait(st)) wait->Unload();
  };
}

void FeatureNotAvailable(ProgramState& s) {
  if (!s.forms) {
    TellUser(s, NotAvailableText(s));
    return;
  }
  EnsureRegistered(s);
  if (ui::Form* open = s.forms->Existing("frmQuicky"); open && open->Visible()) return;
  auto& notice = s.forms->Loaded<frmQuicky>("frmQuicky");
  notice.Label1.SetCaption(NotAvailableText(s));
  notice.Show();
}

}  // namespace kvt
