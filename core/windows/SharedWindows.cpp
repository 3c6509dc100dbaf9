#include "core/windows/SharedWindows.h"

#include <stdexcept>

#include "core/windows/ScreenCatchUp.h"
#include "core/services/UserTalk.h"
#include "core/windows/NoticePicture.h"
#include "core/windows/frmQuicky.h"
#include "core/windows/frmSpinner.h"
#include "core/windows/frmWait.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void EnsureRegistered(ProgramState& s) {
  if (!s.forms->Registered(frmQuicky::kName)) RegisterSharedWindows(s);
}

}  // namespace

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

void FeatureNotAvailable(ProgramState& s) {
  if (!s.forms) {
    Tell(s, NotAvailableText(s));
    return;
  }
  EnsureRegistered(s);
  if (ui::Form* open = s.forms->Existing(frmQuicky::kName); open && open->Visible()) return;
  auto& notice = s.forms->Loaded<frmQuicky>();
  notice.Label1.SetCaption(NotAvailableText(s));
  notice.Show();
}

}  // namespace kvt
