#include "core/services/ShellCalls.h"

#include "platform/ui/Form.h"
#include "state/ProgramState.h"

namespace kvt {

bool OpenDocument(ProgramState& s, const std::string& pathOrUrl) {
  return s.shell && s.shell->OpenDocument(pathOrUrl);
}

std::string OnlineGuideAddress(const std::string& makerWebAddress) {
  std::string site = makerWebAddress;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/data/OnLineGuide/guide.htm";
}

void OpenOnlineGuide(ProgramState& s) { OpenDocument(s, OnlineGuideAddress(s.install.makerWebAddress)); }

void SetTopMost(ui::Form& window, int flag) { window.SetAlwaysOnTop(flag == -1); }

}  // namespace kvt
