/*
 * Turns the spellings of a role (status word, digit, privilege level, profile word) into one
 * another and finds the role this station holds. Much rests on the order of StationRole: it
 * indexes kRoleWords, gives the digits and ranks the roles, so enumeration, table and digit range
 * must change together. StationRoleOf settles the sharing mode first, since that decides which
 * word counts.
 */
#include "sharing/stations/StationRoles.h"

#include <array>

#include "core/settings/FullNetworking.h"
#include "core/settings/SharingFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Publisher and Editor share privilege 1, so a privilege cannot be turned back into a role.
constexpr std::array<RoleWords, 5> kRoleWords{{
    {"Publish", "publish", "publisher", "pub", 1, "Publisher"},
    {"Edit", "edit", "editor", "edi", 1, "Editor"},
    {"Contribute", "contribute", "contributor", "con", 3, "Contributor"},
    {"Subscribe", "subscribe", "subscriber", "sub", 4, "Subscriber"},
    // The profile writes "subscriber" for Staff, and its caption says so.
    {"Staff", "staff", "staff", "sta", 5, "Subscriber"},
}};

}  // namespace

const RoleWords& WordsOf(StationRole role) { return kRoleWords[static_cast<std::size_t>(role)]; }

std::optional<StationRole> RoleOfStatus(std::string_view status) {
  // "EDITOR" is cut to "edi", matches row 1 and gives Editor; a word shorter than three letters
  // matches nothing.
  const std::string code = AsciiLower(status.substr(0, 3));
  for (std::size_t i = 0; i < kRoleWords.size(); ++i) {
    if (code == kRoleWords[i].code) return static_cast<StationRole>(i);
  }
  return std::nullopt;
}

int PrivilegeOfStatus(std::string_view status) {
  const std::optional<StationRole> role = RoleOfStatus(status);
  return role ? WordsOf(*role).privilege : WordsOf(StationRole::Staff).privilege;
}

bool RoleAllowed(StationRole role, int level) { return level <= static_cast<int>(role) + 1; }

StationRole LoweredRole(StationRole asked, int level) {
  // Publisher asked at level 3: 3 <= 1 and 3 <= 2 fail, 3 <= 3 holds, so Contributor. The level
  // must not exceed 5, the highest PrivilegeOfStatus gives, because only then does the loop stop
  // at Staff.
  auto role = asked;
  while (!RoleAllowed(role, level)) role = static_cast<StationRole>(static_cast<int>(role) + 1);
  return role;
}

char RoleDigit(StationRole role) { return static_cast<char>('1' + static_cast<int>(role)); }

std::optional<StationRole> RoleOfDigit(std::string_view digit) {
  if (digit.size() != 1 || digit[0] < '1' || digit[0] > '5') return std::nullopt;
  return static_cast<StationRole>(digit[0] - '1');
}

std::string_view ProfileWord(StationRole role) {
  return role == StationRole::Staff ? WordsOf(StationRole::Subscriber).tableWord : WordsOf(role).tableWord;
}

// Wider than RoleOfStatus: "republish" passes here, but its first three letters name no role.
bool StatusHoldsPub(std::string_view status) { return Contains(AsciiLower(status), "pub"); }

StationRole SimpleNetworkingRole(std::string_view sharingWord) {
  return StatusHoldsPub(sharingWord) ? StationRole::Publisher : StationRole::Subscriber;
}

std::string_view SharingModeLabel(SharingMode mode) {
  switch (mode) {
    case SharingMode::NotSharing: return "Basic Configuration";
    case SharingMode::Simple: return "Simple Networking";
    case SharingMode::Full: return "Full Networking";
  }
  return "Basic Configuration";
}

SharingMode SharingModeOf(ProgramState& s) {
  if (!s.fs.FileExists("sharing.txt")) return SharingMode::NotSharing;
  // On another year's data a Full Networking site counts as Simple, so its role then comes from
  // sharing.txt.
  if (UsesFullNetworking(s) && s.core.dataYear.IsCurrent()) return SharingMode::Full;
  return SharingMode::Simple;
}

std::optional<StationRole> StationRoleOf(ProgramState& s) {
  switch (SharingModeOf(s)) {
    case SharingMode::NotSharing: return std::nullopt;
    case SharingMode::Full: return RoleOfStatus(s.core.sharing.NetUserStatus);
    case SharingMode::Simple: {
      const std::optional<SharingFile> file = ReadSharingFile(s);
      // No readable settings give an empty word and so a Subscriber, not a Publisher.
      return SimpleNetworkingRole(file ? file->roleWord : "");
    }
  }
  return std::nullopt;
}

}  // namespace kvt
