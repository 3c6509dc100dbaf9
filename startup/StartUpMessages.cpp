#include "startup/StartUpMessages.h"

#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "state/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

void EndWithError(ProgramState& s, const FileError& e) {
  Tell(s, "Error " + std::to_string(e.Number()) + ": " + e.what(), ui::MsgIcon::Critical);
  EndProgram("error " + std::to_string(e.Number()), 1);
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace kvt
