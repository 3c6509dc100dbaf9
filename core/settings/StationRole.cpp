/*
 * Judges whether this station's student file is complete, from the shared folder, then the role,
 * then the main window's caption.
 */
#include "core/settings/StationRole.h"

#include "core/services/PortCalls.h"
#include "core/windows/WindowNames.h"
#include "state/ProgramState.h"

namespace kvt {

bool KnowsEveryStudent(const ProgramState& s, const std::string& mainCaption) {
  const SharingValues& sh = s.core.sharing;
  if (sh.SharedFolder().empty()) return true;
  if (IsPublisherStation(sh)) return true;
  // Simple Networking gives no status; the caption names the role.
  return sh.NetUserStatus.empty() && mainCaption.find("Publisher") != std::string::npos;
}

bool KnowsEveryStudent(const ProgramState& s) {
  const ui::Form* main = ExistingWindow(s, kMainWindowName);
  // With no main window the caption is empty, so a sharing station without a status gets false.
  return KnowsEveryStudent(s, main ? main->Caption() : std::string());
}

}  // namespace kvt
