#pragma once
// Calls through the record layer's seams that behave sensibly while a seam
// is still empty: no trace, no notice, the answer No.

#include <string>

#include "platform/ui/Dialogs.h"
#include "state/ProgramState.h"

namespace kvt {

inline void TraceLine(ProgramState& s, const std::string& line) {
  if (s.core.seams.traceLine) s.core.seams.traceLine(s, line);
}

inline void TellUser(ProgramState& s, const std::string& text) {
  if (s.core.seams.showMessage) s.core.seams.showMessage(s, text);
}

// A Yes/No question; true for Yes.
inline bool AskYesNo(ProgramState& s, const std::string& prompt, const std::string& title) {
  if (!s.core.seams.ask) return false;
  ui::MessageRequest question;
  question.prompt = prompt;
  question.buttons = ui::MsgButtons::YesNo;
  question.icon = ui::MsgIcon::Question;
  question.title = title;
  return s.core.seams.ask(s, question) == ui::MsgResult::Yes;
}

}  // namespace kvt
