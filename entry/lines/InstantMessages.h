#pragma once
// Instant messages waiting in the shared folder for this station's user:
// files named recipient "." sender ".txt". The recipient is matched
// literally (a "*", "?" or "[" in a user ID means itself), a user ID that
// could not name one file is never looked for, and the sender is shown as
// the file name gives it.

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

struct InstantMessage {
  std::string file;  // its path in the shared folder
  std::string sender;
  std::string text;
};

// The first waiting message for NetUserID, not taken yet.
std::optional<InstantMessage> WaitingMessage(ProgramState& s);

// CheckMyMessages: one waiting message goes to the instant-message window
// and its file is deleted only once the window took it.
void CheckMyMessages(ProgramState& s);

}  // namespace kvt
