#pragma once
// "Update Software": the program's side of a download update. The running
// version goes to updateAttempt.txt in the program folder (the next start
// takes it up), the data set is published and the Publisher seat given
// back, the update page opens in the browser, and the program ends. The
// page opens only as an http or https address under MakerWebAddress,
// through the desktop opener, never a command.

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kUpdateAttemptFile = "updateAttempt.txt";
inline constexpr const char* kUpdateTitle = "Quorin Level Update";

// MakerWebAddress + "/data/UserUpdate.html"; "" when the setting is no
// http or https address.
std::string UpdatePageAddress(const std::string& makerWebAddress);

// The shut-down question; the assistant's road asks it with a leading "!".
std::string CloseDownQuestion();

// The hand-over (GoUpdateNow). False when it stopped short and the program
// goes on (the attempt file could not be written, or no browser came up:
// the user is told); else the program has ended.
bool GoUpdateNow(ProgramState& s);

// The prompt's arrow: the shut-down question, then the hand-over. False
// when the user declined or the hand-over stopped short.
bool UpdateFromPrompt(ProgramState& s);

// The button (cmdUpdate), also pressed in code: the prompt for a program
// in the install folder, else the assistant and the question.
void UpdateSoftware(ProgramState& s);

}  // namespace kvt
