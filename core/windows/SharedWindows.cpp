#include "core/windows/SharedWindows.h"

#include <stdexcept>

#include "core/services/PortCalls.h"
#include "core/windows/ScreenCatchUp.h"
#include "core/services/UserTalk.h"
#include "core/windows/NoticePicture.h"
#include "core/windows/frmQuicky.h"
#include "core/windows/frmSpinner.h"
#include "core/windows/frmWait.h"
#include "state/ProgramState.h"

namespace kvt {

void RegisterSharedWindows(ProgramState& s) {
  if (!s.forms) throw std::logic_error("RegisterSharedWindows before AttachUi");
  ui::Host& host = s.forms->host();
  s.forms->Register<frmWait>([&host] { return std::make_unique<frmWait>(host); });
  s.forms->Register<frmQuicky>([&host, &s] { return std::make_unique<frmQuicky>(host, NoticePicture(s)); });
  s.forms->Register<frmSpinner>([&host] { return std::make_unique<frmSpinner>(host); });
  s.forms->Register<ScreenCatchUp>([&host, &s] { return std::make_unique<ScreenCatchUp>(host, s); });
}

std::string NotAvailableText(const ProgramState& s) {
  return "Please contact " + s.install.supportContact + " about updating your software to include this feature.";
}

namespace {

// The notice loaded with its text; without a screen the text is told and
// nothing is returned.
frmQuicky* LoadedNotice(ProgramState& s, const std::string& text) {
  frmQuicky* notice = SharedWindow<frmQuicky>(s);
  if (!notice) {
    Tell(s, text);
    return nullptr;
  }
  notice->Load();
  notice->Label1.SetCaption(text);
  return notice;
}

}  // namespace

void ShowNotice(ProgramState& s, const std::string& text) {
  if (frmQuicky* notice = LoadedNotice(s, text)) notice->Show();
}

void ShowNoticeModal(ProgramState& s, const std::string& text) {
  frmQuicky* notice = LoadedNotice(s, text);
  if (!notice) return;
  if (notice->Visible()) {
    // One notice already up (a caller may be waiting on it): it takes the
    // newer text with a full 4 s of its own and this caller waits on it
    // as well; a window on the screen cannot be shown modal again.
    notice->Timer1.SetEnabled(true);
    notice->Hide();
  }
  notice->ShowModal();
}

void FeatureNotAvailable(ProgramState& s) {
  if (const frmQuicky* open = ExistingWindow<frmQuicky>(s); open && open->Visible()) return;
  ShowNotice(s, NotAvailableText(s));
}

}  // namespace kvt
