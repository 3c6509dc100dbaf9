#pragma once
// The one place discipline entry talks to the user: a notice, a Yes/No
// question and an input box, each through the program's message helpers.

#include <string>

#include "core/services/SeamCalls.h"
#include "platform/ui/Dialogs.h"
#include "state/ProgramState.h"

namespace kvt {

inline void EntryTell(ProgramState& s, const std::string& text) { TellUser(s, text); }

inline bool EntryAskYesNo(ProgramState& s, const std::string& prompt, const std::string& title) {
  return AskYesNo(s, prompt, title);
}

// The typed text, "" after Cancel; nothing at all without a screen.
inline std::optional<std::string> EntryAskText(ProgramState& s, const std::string& prompt, const std::string& title) {
  if (!s.host) return std::nullopt;
  return ui::InputBox(*s.host, prompt, title);
}

}  // namespace kvt
