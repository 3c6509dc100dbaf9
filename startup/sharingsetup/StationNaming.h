#pragma once
// The name a Publisher station goes by in the shared folder (myID.txt, its
// seat marker "<name>.pub", its request and station files). Every name
// typed or read here keeps the one station-name rule, IsValidStationName.

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

enum class StationNameFault { None, Empty, Punctuation, InvalidCharacter };

struct StationNameCheck {
  std::string name;  // the answer without its first "."
  StationNameFault fault = StationNameFault::None;
};

// An answer to the name question: the first "." is dropped; a ",", ":" or
// "." left over is punctuation; then the station-name rule.
StationNameCheck CheckWorkstationName(const std::string& answer);

// The seat markers "<name>.pub" of the shared folder, the first in name
// order; "" when there is none.
std::string FirstSeatMarker(ProgramState& s, const std::string& sharedFolder);
// A marker's station name: its file name up to the first ".".
std::string SeatMarkerStation(const std::string& marker);

// The station name myID.txt holds (its first field); nothing when the file
// is missing or its name is empty or breaks the rule.
std::optional<std::string> StoredStationName(ProgramState& s);

// Asks until an acceptable name is given (suggesting the first seat
// marker's station); nothing when the user gave none.
std::optional<std::string> AskWorkstationName(ProgramState& s, const std::string& sharedFolder);

}  // namespace kvt
