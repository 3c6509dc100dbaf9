#pragma once
// The one way the program tells the user something or asks: every box
// goes through the host (the Qt screen, or the headless host of tests and
// scenarios, where a box nobody expected fails the run). There is no
// fallback without a host: talking to nobody is a fault of the caller.

#include <optional>
#include <string>

#include "platform/ui/Dialogs.h"

namespace kvt {

struct ProgramState;

// A message box with OK.
void Tell(ProgramState& s, const std::string& text, ui::MsgIcon icon = ui::MsgIcon::None,
          const std::string& title = "");

// A question with buttons of its own; the button the user pressed.
ui::MsgResult Ask(ProgramState& s, const std::string& prompt, ui::MsgButtons buttons,
                  ui::MsgIcon icon = ui::MsgIcon::None, const std::string& title = "", int defaultButton = 1);
ui::MsgResult Ask(ProgramState& s, const ui::MessageRequest& question);
// A Yes/No question with the question icon; true for Yes.
bool AskYes(ProgramState& s, const std::string& prompt, const std::string& title);

// An input box; nothing on Cancel.
std::optional<std::string> AskText(ProgramState& s, const ui::InputRequest& request);
std::optional<std::string> AskText(ProgramState& s, const std::string& prompt, const std::string& title = "",
                                   const std::string& defaultText = "");
// An input box for a code or a password: the screen hides what is typed.
std::optional<std::string> AskMasked(ProgramState& s, const std::string& prompt, const std::string& title = "");

}  // namespace kvt
