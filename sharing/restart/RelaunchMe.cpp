/*
 * Hands over to a fresh run of the main program after closing the student, extension and start-up
 * log files.
 */
#include "sharing/restart/RelaunchMe.h"

#include <string>

#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

void RelaunchMe(ProgramState& s) {
  s.core.studentFile.Close();
  s.core.extendFile.Close();
  CloseStartUpLog(s);
  const std::string program = (s.programFolder / std::string(kMainProgramFile)).string();
  // A failed start does not return to the caller: its files are already closed, so this run ends
  // below either way.
  if (!s.shell->StartProgram({program})) {
    WriteMasterLog(s, "The program could not start itself again: " + program);
    Tell(s, "KVT could not start itself again. Please start KVT again yourself.", ui::MsgIcon::Exclamation,
         "Restart");
  }
  EndProgram("relaunched", 0);
}

}  // namespace kvt
