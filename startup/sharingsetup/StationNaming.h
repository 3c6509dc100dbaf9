#pragma once
// The name a Publisher station goes by in the shared folder (myID.txt, its
// seat marker "<name>.pub", its request and station files). Every name
// typed or read here keeps the one station-name rule, IsValidStationName.

#include <optional>
#include <string>

#include "core/lookup/StationName.h"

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

// Asks until an acceptable name is given (suggesting the first seat
// marker's station); nothing when the user gave none.
std::optional<std::string> AskWorkstationName(ProgramState& s, const std::string& sharedFolder);
// The same question with the caller's suggestion ("" for none).
std::optional<std::string> AskWorkstationNameSuggesting(ProgramState& s, std::string suggestion);

}  // namespace kvt
