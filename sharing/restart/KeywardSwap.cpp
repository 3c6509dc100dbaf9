/*
 * Puts a waiting copy of the administration program in place of the installed one, provided its
 * signature verifies. Both entry points end in SwapInKeywardCopy; they differ only in whether the
 * program must already exist.
 */
#include "sharing/restart/KeywardSwap.h"

#include <string>

#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/sign/ProgramSignature.h"
#include "state/ProgramState.h"

namespace kvt {

bool TestForUpdatedKeyward(ProgramState& s) {
  if (!s.fs.FileExists(s.BasePath() + std::string(kKeywardProgramFile))) return false;
  return SwapInKeywardCopy(s);
}

bool SwapInKeywardCopy(ProgramState& s) {
  const std::string program = s.BasePath() + std::string(kKeywardProgramFile);
  const std::string copy = program + ".tmp";
  if (!s.fs.FileExists(copy)) return false;
  try {
    const SignatureVerdict verdict = InstallSignedCopy(s.fs, copy, program, s.BasePath() + kProgramKeyFile);
    // Only this verdict counts as swapped in. A rejected copy goes to the master log, a file error
    // is shown to the user, and both return false.
    if (verdict == SignatureVerdict::Verified) return true;
    WriteMasterLog(s, "New program copy left unused, " + SignatureVerdictText(verdict) + ": " + copy);
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Network Admin Update");
  }
  return false;
}

}  // namespace kvt
