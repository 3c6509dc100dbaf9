#pragma once
// Instant messages waiting in the shared folder for this station's user:
// files named recipient "." sender ".txt". The recipient is matched
// literally (a "*", "?" or "[" in a user ID means itself), a user ID that
// could not name one file is never looked for, and the sender is shown as
// the file name gives it. A message is claimed by renaming it to
// recipient "." sender ".rcv" before it is read, so a line its sender
// appends at that moment starts a new file: nothing is read twice or lost.

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kClaimedMessageExt = ".rcv";

struct InstantMessage {
  std::string file;  // the claimed file's path in the shared folder
  std::string sender;
  std::string text;
};

// The first waiting message for NetUserID, claimed (one claimed before and
// not shown yet comes first).
std::optional<InstantMessage> WaitingMessage(ProgramState& s);

// CheckMyMessages: one waiting message goes to the instant-message window
// and its claimed file is deleted only once the window took it.
void CheckMyMessages(ProgramState& s);

}  // namespace kvt
