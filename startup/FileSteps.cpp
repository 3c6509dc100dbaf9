/*
 * Guards file deletion and folder changes with a check first.
 */
#include "startup/FileSteps.h"

#include "state/ProgramState.h"

namespace kvt {

void KillIfThere(ProgramState& s, const std::string& path) {
  if (s.fs.FileExists(path)) s.fs.Kill(path);
}

void ChangeInto(ProgramState& s, const std::string& folder) {
  // In "D:\Data" the colon is at index 1.
  if (folder.size() >= 2 && folder[1] == ':') s.fs.ChDrive(folder);
  s.fs.ChDir(folder);
}

}  // namespace kvt
