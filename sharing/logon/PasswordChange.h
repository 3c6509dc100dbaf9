#pragma once
// The password button's change: a new password typed twice replaces the
// digest of exactly the user whose ID the box holds (never through a
// code). An old password is asked masked and checked before the table is
// taken again to write, so no station holds the table while a user types.

#include <string>

#include "sharing/stations/StationRoles.h"

namespace kvt {

struct ProgramState;

inline constexpr std::size_t kShortestPassword = 5;

struct PasswordChangeEntry {
  std::string typedName, password, repeat;
  StationRole selected = StationRole::Subscriber;
};

enum class PasswordChangeEnd {
  TooShort,   // both boxes emptied, the focus in the password box
  Different,  // both boxes emptied
  OldWrong,   // the old digest kept, a "LOG" request posted
  Changed,
  Failed,  // the shared folder failed; told, the change stops
  Refused,  // the user's line is not as KVTKeyward signed it; told
};

// Ends the program for an unknown user, and when the station left
// sharing for want of a table.
PasswordChangeEnd ChangePassword(ProgramState& s, const PasswordChangeEntry& entry);

// sharing.txt rewritten as the password change leaves it: the role
// option's lower-case word, then the shared folder with its "\".
void RegisterSharing(ProgramState& s, StationRole selected);

}  // namespace kvt
