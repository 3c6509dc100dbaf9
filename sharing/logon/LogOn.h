#pragma once
// Log On of the log-on window as one function over what the window
// holds: the name is checked, the table read under its lock, the password
// checked, the role lowered to what the user's status allows, the
// station's marker claimed and sharing.txt written; a Publisher's data
// brought up to date.

#include <optional>
#include <string>

#include "core/usertable/UserTable.h"
#include "sharing/stations/StationRoles.h"

namespace kvt {

struct ProgramState;

struct LogOnEntry {
  std::string typedName;
  std::string password;
  StationRole asked = StationRole::Subscriber;
  bool setAsDefault = false;  // "Set as default" ticked
  bool skipNetData = false;   // "Launch without updating data from network"
  bool newWorkingDirectory = false;
  // The automatic log-on of PreLog.txt: the token stands for the password.
  bool automatic = false;
  bool tokenGood = false;
};

enum class LogOnEnd {
  Refused,      // told why; the window stays for another try
  SetPassword,  // no password yet, or one only for this log-on: the password state
  Stopped,      // "Are you signed on twice?" answered No
  Done,         // logged on: the window unloads
};

struct LogOnOutcome {
  LogOnEnd end = LogOnEnd::Refused;
  // SetPassword: the role option of the table status, the options locked.
  std::optional<StationRole> tableRole;
  bool statusBroken = false;  // the table's status is no known word
};

// " [Perhaps you have CAPS LOCK on.]" applies: capitals change nothing.
bool LooksLikeCapsLock(const std::string& password);

// Ends the program on Cancel-like failures (the seat held at another
// computer, a table the user gave up, "Create a New Working Directory").
LogOnOutcome LogOn(ProgramState& s, const LogOnEntry& entry);

// The station left sharing when no user table was found: nothing may read
// the table, and the user starts again.
[[noreturn]] void EndForRelaunch(ProgramState& s, const std::string& why);

// "Create a New Working Directory": the marker, the station's files
// carried to the program folder, PreLog.txt, and KVTkb started; ends.
[[noreturn]] void RestartInNewWorkingDirectory(ProgramState& s, const std::string& typedName, StationRole role);

}  // namespace kvt
