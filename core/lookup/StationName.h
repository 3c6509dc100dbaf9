#pragma once
// The one rule for a station or user name that becomes part of a file
// name in the shared folder (<station>.req, myID.txt, the seat markers,
// NetUserID): 1 to 20 ASCII letters, digits, blanks, "-" and "_", neither
// beginning nor ending with a blank, and no device name (CON, NUL, COM1
// ...) that Windows would open in place of a file.

#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

inline constexpr std::size_t kMaxStationNameLength = 20;

bool IsValidStationName(std::string_view name);

// What the user is told when a name breaks the rule.
std::string StationNameRefusal(std::string_view name);

// True when the name keeps the rule; otherwise the refusal is shown
// (exclamation icon) and false returned, so the caller writes nothing.
bool CheckStationName(ProgramState& s, std::string_view name);

// The seat markers "<name>.pub" of the shared folder, the first in name
// order; "" when there is none.
std::string FirstSeatMarker(ProgramState& s, const std::string& sharedFolder);
// A marker's station name: its file name up to the first ".".
std::string SeatMarkerStation(const std::string& marker);

// The station name myID.txt holds (its first field); nothing when the file
// is missing or its name is empty or breaks the rule.
std::optional<std::string> StoredStationName(ProgramState& s);

}  // namespace kvt
