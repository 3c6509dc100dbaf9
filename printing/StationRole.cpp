#include "printing/StationRole.h"

#include "platform/ui/PropertyNames.h"
#include "state/ProgramState.h"

namespace kvt {

bool IsEditorStation(const ProgramState& s) { return s.core.sharing.NetUserStatus == "Edit"; }

bool KnowsEveryStudent(const ProgramState& s, const std::string& mainCaption) {
  const SharingValues& sh = s.core.sharing;
  if (sh.SharingPath.empty()) return true;
  if (ui::LowerAscii(sh.NetUserStatus) == "publish") return true;
  // Simple Networking gives no status; the caption names the role.
  return sh.NetUserStatus.empty() && mainCaption.find("Publisher") != std::string::npos;
}

}  // namespace kvt
