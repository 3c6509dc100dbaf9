/*
 * Turns a file error into the program's end, writing the message to the master log before the box
 * appears, so the record does not wait for the user.
 */
#include "startup/StartUpMessages.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

void EndWithError(ProgramState& s, const FileError& e) {
  const std::string message = FileErrorMessage(s, e);
  WriteMasterLog(s, message);
  Tell(s, message, ui::MsgIcon::Critical);
  EndProgram("error " + std::to_string(e.Number()), 1);
}

}  // namespace kvt
