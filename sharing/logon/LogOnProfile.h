#pragma once
// KvtProfile in the program folder: the station's default log-on, a user
// ID and a status word (comma- or line-separated).

#include <optional>
#include <string>
#include <vector>

#include "sharing/stations/StationRoles.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kProfileFile = "KvtProfile";

struct LogOnProfile {
  std::string userId, status;
  // A remote station's further lines (a staff code and a team): kept as
  // they stand when the profile is rewritten, never read for anything.
  std::vector<std::string> kept;
};

std::string ProfilePath(const ProgramState& s);
std::optional<LogOnProfile> ReadLogOnProfile(ProgramState& s);
// One line "<id>,<status>" for a profile made from the table; two lines
// (the name as typed, the role option's word) for "Set as default".
void CreateLogOnProfile(ProgramState& s, const std::string& userId, const std::string& status);
void ResetLogOnProfile(ProgramState& s, const std::string& typedName, StationRole selected);

}  // namespace kvt
