#pragma once
// Messages of the start-up and the main window, through the host.

#include <string>

#include "platform/ui/Dialogs.h"

namespace kvt {

struct ProgramState;
class FileError;

inline const std::string kBreak = "\r\n";
inline const std::string kBreak2 = "\r\n\r\n";

// A message box; without a host the text goes to the record layer's
// notice seam and the answer is OK.
ui::MsgResult Say(ProgramState& s, const std::string& prompt, ui::MsgButtons buttons, ui::MsgIcon icon,
                  const std::string& title);

// Ends the program with a message giving the error number and text.
[[noreturn]] void EndWithError(ProgramState& s, const FileError& e);

// ASCII lower case.
std::string Lower(std::string text);

}  // namespace kvt
