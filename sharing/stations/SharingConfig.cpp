#include "sharing/stations/SharingConfig.h"

#include <optional>

#include "core/lookup/StationName.h"
#include "core/settings/SharingFile.h"
#include "state/ProgramState.h"

namespace kvt {

bool LoadSharingPaths(ProgramState& s, const std::string& how) {
  SharingValues& sh = s.core.sharing;
  sh.SharingPath.clear();
  sh.SharedPath.clear();
  if (DropEmptySharingFile(s, how)) return false;
  const std::optional<SharingFile> file = ReadSharingFile(s);
  if (!file) return false;
  sh.SharedPath = file->folder;
  sh.SharingPath = file->SharingPath();
  return !sh.SharingPath.empty();
}

const std::string& GetHostName(ProgramState& s) {
  std::string& host = s.core.sharing.HostName;
  if (host.empty()) host = "Unknown";
  return host;
}

std::string SeatName(ProgramState& s) { return StoredStationName(s).value_or("XXX"); }

std::string PlaceholderUserID(ProgramState& s) { return "HLD-" + GetHostName(s); }

}  // namespace kvt
