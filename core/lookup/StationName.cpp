/*
 * Decides whether a station name may become part of a file name and reads the names already
 * stored. IsValidStationName holds the rule; CheckStationName adds the message for a user, while
 * StoredStationName applies the same rule to what myID.txt holds and logs a refusal instead of
 * showing it.
 */
#include "core/lookup/StationName.h"

#include <array>

#include "platform/ui/PropertyNames.h"
#include "core/services/MasterLog.h"
#include "core/settings/SharingFile.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_';
}

// Compares the whole name, since the character rule allows no dot and so no extension. "COM1" is
// refused, while "com10" has five characters and passes.
bool IsDeviceName(std::string_view name) {
  const std::string lower = ui::LowerAscii(std::string(name));
  static constexpr std::array<std::string_view, 4> kPlain{"con", "prn", "aux", "nul"};
  for (std::string_view d : kPlain) {
    if (lower == d) return true;
  }
  return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '0' &&
         lower[3] <= '9';
}

}  // namespace

bool IsValidStationName(std::string_view name) {
  // The empty name has to be refused first: front and back below need at least one character.
  if (name.empty() || name.size() > kMaxStationNameLength) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (char c : name) {
    if (!IsNameCharacter(c)) return false;
  }
  return !IsDeviceName(name);
}

std::string StationNameRefusal(std::string_view name) {
  return "The station name \"" + std::string(name) +
         "\" cannot be used. A station name has 1 to 20 letters, digits, blanks, \"-\" or \"_\" and no other "
         "characters. Nothing was written.";
}

bool CheckStationName(ProgramState& s, std::string_view name) {
  if (IsValidStationName(name)) return true;
  Tell(s, StationNameRefusal(name), ui::MsgIcon::Exclamation, "Station Name");
  return false;
}

std::string FirstSeatMarker(ProgramState& s, const std::string& sharedFolder) {
  const std::vector<std::string> markers = s.fs.List(WithBackslash(sharedFolder) + "*.pub");
  return markers.empty() ? "" : markers.front();
}

// A marker without a dot is returned whole, because substr then runs to the end.
std::string SeatMarkerStation(const std::string& marker) { return marker.substr(0, marker.find('.')); }

std::optional<std::string> StoredStationName(ProgramState& s) {
  if (!s.fs.FileExists("myID.txt")) return std::nullopt;
  const std::vector<std::string> lines = ReadLines(s.fs, "myID.txt");
  // A file without lines gives no fields, so lines[0] is read only when it exists.
  const std::vector<std::string> fields = lines.empty() ? std::vector<std::string>{} : SplitFields(lines[0]);
  if (fields.empty() || fields[0].empty()) return std::nullopt;
  // Only a name that is there but breaks the rule is logged; a missing file or an empty field
  // returns quietly.
  if (!IsValidStationName(fields[0])) {
    WriteMasterLog(s, "myID.txt holds a station name that cannot be used: " + fields[0]);
    return std::nullopt;
  }
  return fields[0];
}

}  // namespace kvt
