#pragma once
// A failed file step of the sharing start is told, and the start goes on
// without it.

#include <string>

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {

template <typename Step>
void Told(ProgramState& s, Step step) {
  try {
    step();
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "KVT Networking");
  }
}

inline void KillIfThere(ProgramState& s, const std::string& path) {
  if (s.fs.FileExists(path)) s.fs.Kill(path);
}

}  // namespace kvt
