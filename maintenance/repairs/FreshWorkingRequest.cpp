/*
 * Copies the sharing and ID files from the current directory to the program folder, writes an
 * empty marker file there and ends the program with the data files closed. When a file error
 * leaves no marker behind, the data files are opened again and the call returns.
 */
#include "maintenance/repairs/FreshWorkingRequest.h"

#include "core/records/OpenFiles.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {

void RequestFreshWorkingDirectory(ProgramState& s) {
  CloseDataFiles(s);
  const std::string program = s.BasePath();
  try {
    CopyWhole(s.fs, "sharing.txt", program + "sharing.txt");
    if (s.fs.FileExists("myID.txt")) CopyWhole(s.fs, "myID.txt", program + "myId.txt");
    ReplaceFile(s.fs, program + "FreshWorking", "");
    AppendMasterLogLine(s, NowText(s) + " - User has clicked cmdRefreshWorkingDirectory in Dr. KVT");
  } catch (const FileError& e) {
    // An error raised after the marker was written is told as well, but the program still ends,
    // since the marker is there.
    Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation, "Dr. KVT");
    // Without the marker the next start is an ordinary one.
    if (!s.fs.FileExists(program + "FreshWorking")) {
      OpenFiles(s);
      return;
    }
  }
  Tell(s, "Now please relaunch KVT");
  EndProgram("fresh working directory requested", 0);
}

}  // namespace kvt
