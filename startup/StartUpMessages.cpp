#include "startup/StartUpMessages.h"

#include "core/services/SeamCalls.h"
#include "platform/fs/FileError.h"
#include "state/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

ui::MsgResult Say(ProgramState& s, const std::string& prompt, ui::MsgButtons buttons, ui::MsgIcon icon,
                  const std::string& title) {
  if (s.host) return ui::MsgBox(*s.host, prompt, buttons, icon, title);
  TellUser(s, prompt);
  return ui::MsgResult::OK;
}

void EndWithError(ProgramState& s, const FileError& e) {
  Say(s, "Error " + std::to_string(e.Number()) + ": " + e.what(), ui::MsgButtons::OK, ui::MsgIcon::Critical, "");
  EndProgram("error " + std::to_string(e.Number()), 1);
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace kvt
