#include "sharing/stations/SharingConfig.h"

#include <optional>

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StationName.h"
#include "core/settings/SharingFile.h"
#include "state/ProgramState.h"

namespace kvt {

bool LoadSharingPaths(ProgramState& s, const std::string& how) {
  SharingValues& sh = s.core.sharing;
  // Cleared before the file is read, so a false return or a throw leaves no folder from an earlier
  // load.
  sh.SetSharedFolder("");
  sh.SharedPath.clear();
  if (DropEmptySharingFile(s, how)) return false;
  const std::optional<SharingFile> file = ReadSharingFile(s);
  if (!file) return false;
  sh.SharedPath = file->folder;
  sh.SetSharedFolder(file->folder);
  return !sh.SharedFolder().empty();
}

const std::string& GetHostName(ProgramState& s) {
  std::string& host = s.core.sharing.HostName;
  // Stored as well as returned, so code reading HostName directly afterwards sees "Unknown" too.
  if (host.empty()) host = "Unknown";
  return host;
}

std::string SeatName(ProgramState& s) { return StoredStationName(s).value_or("XXX"); }

// On the computer "OFFICE-1" this gives "HLD-OFFICE-1".
std::string PlaceholderUserID(ProgramState& s) { return "HLD-" + GetHostName(s); }

}  // namespace kvt
