#pragma once
// The one automatic log-on after "Create a New Working Directory":
// PreLog.txt (program folder) holds the user ID, a random single-use
// token and the role digit. Only the token's digest is kept, in PreLog.key
// beside it, readable by its owner only, with the user and the moment it
// was issued. The next start takes both files away before it looks at
// them, and the token is good once, for a few minutes, for that user.

#include <optional>
#include <string>

#include "sharing/stations/StationRoles.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kPreLogFile = "PreLog.txt";
inline constexpr const char* kPreLogKeyFile = "PreLog.key";
inline constexpr long kPreLogSeconds = 5 * 60;

void WritePreLog(ProgramState& s, const std::string& typedName, StationRole role);

struct PreLog {
  std::string typedName;
  std::optional<StationRole> role;
  // The token matched its digest for this user and is still fresh.
  bool tokenGood = false;
};

// Nothing when there is no PreLog.txt. Both files are gone afterwards.
std::optional<PreLog> TakePreLog(ProgramState& s);

}  // namespace kvt
