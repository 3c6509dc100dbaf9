/*
 * Passes documents and window settings on to the desktop. OpenOnlineGuide builds the guide's
 * address once and uses it both for the handler and, when that fails, for the message, so the user
 * reads the same address that was tried.
 */
#include "core/services/ShellCalls.h"

#include "core/services/UserTalk.h"
#include "platform/ui/Form.h"
#include "state/ProgramState.h"

namespace kvt {

bool OpenDocument(ProgramState& s, const std::string& pathOrUrl) {
  // Without a shell the answer is false, the same as a refusal.
  return s.shell && s.shell->OpenDocument(pathOrUrl);
}

std::string OnlineGuideAddress(const std::string& makerWebAddress) {
  std::string site = makerWebAddress;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/data/OnLineGuide/guide.htm";
}

std::string NoBrowserText(const std::string& address) {
  return "No web browser could be started to show the Operator's Guide.\r\n\r\nIt is on the web at:\r\n" +
         address;
}

bool OpenOnlineGuide(ProgramState& s) {
  const std::string address = OnlineGuideAddress(s.install.makerWebAddress);
  if (OpenDocument(s, address)) return true;
  Tell(s, NoBrowserText(address), ui::MsgIcon::Information);
  return false;
}

void SetTopMost(ui::Form& window, int flag) { window.SetAlwaysOnTop(flag == -1); }

}  // namespace kvt
