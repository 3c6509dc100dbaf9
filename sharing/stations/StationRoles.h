#pragma once
// The five roles a station can hold, each spelled its own way in each
// file, and the two sharing modes. Status words are tested on their first
// three letters in lower case; the seat tests of a Simple Networking
// station and the request processor ask only whether "pub" occurs.

#include <optional>
#include <string>
#include <string_view>

namespace kvt {

struct ProgramState;

enum class StationRole { Publisher, Editor, Contributor, Subscriber, Staff };

struct RoleWords {
  std::string_view logOnWord;     // sharing.txt as the log-on writes it
  std::string_view registerWord;  // sharing.txt as the password change writes it
  std::string_view tableWord;     // the user table and the profile
  std::string_view code;          // the first three letters of a status
  int privilege;                  // 1 the highest
  std::string_view captionWord;   // after " - " in the main window's caption
};

const RoleWords& WordsOf(StationRole role);

// The role a status word names by its first three letters, any case;
// nothing for "", "network on", "Network Down", "xxx".
std::optional<StationRole> RoleOfStatus(std::string_view status);

// The privilege level a user-table status gives: 1 for "publisher" and
// "editor", 3, 4, and 5 for "staff" or any word the table should not hold.
int PrivilegeOfStatus(std::string_view status);
// Publisher needs level 1, Editor 2 or better, Contributor 3, Subscriber
// 4; Staff is always allowed.
bool RoleAllowed(StationRole role, int level);
// The role asked for, lowered one step at a time until the level allows it.
StationRole LoweredRole(StationRole asked, int level);
// The role options' digits "1" (Publisher) to "5" (Staff).
char RoleDigit(StationRole role);
std::optional<StationRole> RoleOfDigit(std::string_view digit);
// The profile's word: the table's, but "subscriber" for Staff.
std::string_view ProfileWord(StationRole role);

// Whether "pub" occurs anywhere in the status, any case.
bool StatusHoldsPub(std::string_view status);

// A Simple Networking station has only the word of sharing.txt: one
// holding "pub" makes it the Publisher, any other a Subscriber.
StationRole SimpleNetworkingRole(std::string_view sharingWord);

enum class SharingMode { NotSharing, Simple, Full };

// The main window's VersionIdent for the mode.
std::string_view SharingModeLabel(SharingMode mode);

// From the data folder: no sharing.txt, Full Networking (the site's choice,
// on this year's data), else Simple Networking.
SharingMode SharingModeOf(ProgramState& s);

// The role this station holds now: the status's on Full Networking, the
// sharing.txt word's on Simple Networking; nothing when not sharing.
std::optional<StationRole> StationRoleOf(ProgramState& s);

}  // namespace kvt
