/*
 * Turns what the user types into a station name that keeps the name rule and can also name a file
 * in the current directory. The question comes back after each unfit answer, and an empty one or
 * Cancel ends it without a name. The accepted name is returned, not stored.
 */
#include "startup/sharingsetup/StationNaming.h"

#include <vector>

#include "core/lookup/StationName.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "startup/newyear/NewYearFolders.h"

namespace kvt {

StationNameCheck CheckWorkstationName(const std::string& answer) {
  StationNameCheck check{answer, StationNameFault::None};
  // "KVT.1" becomes "KVT1" and goes on to the rule, while "a.b.c" becomes "ab.c" and is refused
  // for the "." that is left.
  if (const auto dot = check.name.find('.'); dot != std::string::npos) check.name.erase(dot, 1);
  if (answer.empty()) {
    check.fault = StationNameFault::Empty;
  } else if (check.name.find_first_of(",:.") != std::string::npos) {
    check.fault = StationNameFault::Punctuation;
  } else if (!IsValidStationName(check.name)) {
    check.fault = StationNameFault::InvalidCharacter;
  }
  return check;
}

namespace {

// The name can name a file in the data folder: a file "<name>.dat" made and
// removed again; a data file of that name is left alone.
bool StationNameMakesAFile(ProgramState& s, const std::string& name) {
  const std::string trial = name + ".dat";
  if (s.fs.FileExists(trial)) return true;
  try {
    WriteAll(s.fs, trial, "");
    s.fs.Kill(trial);
    return true;
  } catch (const FileError&) {
    // A Kill that failed also ends here. The trial file then still exists, which proves that the
    // name can be used; if it was never made, the name is refused.
    return s.fs.FileExists(trial);
  }
}

}  // namespace

std::optional<std::string> AskWorkstationName(ProgramState& s, const std::string& sharedFolder) {
  return AskWorkstationNameSuggesting(s, SeatMarkerStation(FirstSeatMarker(s, sharedFolder)));
}

std::optional<std::string> AskWorkstationNameSuggesting(ProgramState& s, std::string suggestion) {
  // An empty or unfit suggestion is dropped, so the box does not offer a name that the check below
  // would turn down.
  if (!IsValidStationName(suggestion)) suggestion.clear();
  for (;;) {
    const std::optional<std::string> answer =
        AskText(s, "Please enter a name for this workstation so we can identify it to the others as KVT Publisher.",
                "KVT Networking Setup.", suggestion);
    if (!answer || answer->empty()) return std::nullopt;
    const StationNameCheck check = CheckWorkstationName(*answer);
    if (check.fault == StationNameFault::Empty) return std::nullopt;
    if (check.fault == StationNameFault::Punctuation) {
      Tell(s, "Please do not use that punctuation mark in your workstation name.");
      continue;
    }
    if (check.fault == StationNameFault::InvalidCharacter || !StationNameMakesAFile(s, check.name)) {
      Tell(s, check.name + " contains an invalid character.\rPlease try again.");
      continue;
    }
    return check.name;
  }
}

}  // namespace kvt
