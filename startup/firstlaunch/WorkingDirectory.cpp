/*
 * Does the work behind the buttons of the working-directory window: making folders, moving the
 * data pointer, copying the data files and turning sharing off. The functions that change the
 * pointer follow one order: stop the timers, close the data files, rewrite the pointer, then end
 * the program, so that no open file still belongs to the old folder. The others return a result
 * the window can act on. File errors are not caught here and pass to the caller.
 */
#include "startup/firstlaunch/WorkingDirectory.h"

#include <memory>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "core/services/SchoolMode.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/windows/SharedWindows.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "startup/YearNames.h"
#include "startup/newyear/NewYearFolders.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// A folder as compared: letter case and a trailing backslash do not count.
std::string FolderKey(std::string folder) {
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  // Trimming stops at three characters, so a drive root keeps its backslash: "C:\Share\" compares
  // as "c:\share", but "C:\" as "c:\".
  return AsciiLower(folder);
}

}  // namespace

std::string NetworkDriveWarningText() {
  return std::string("Use caution when setting up a working directory on a network.") +
         " If two users access KVT at the same time your data will" + " be corrupted!" + "\r\r" +
         "If you want to network KVT," + " have each user work on his/her own c:drive. Then use a batch file to" +
         " publish copies of the data files on the network from the upstream computer" +
         " after the application shuts down. Use batch files on each downstream computer" +
         " that copy the published files prior to launching.";
}

bool WarnsForDrive(const std::string& drive, bool sharingMode) {
  // An empty drive has to leave here, since it has no first letter and would otherwise count as a
  // network drive. "D:" gives 'd' and a warning; "C:" does not.
  if (sharingMode || drive.empty()) return false;
  const char letter = AsciiLower(drive.substr(0, 1))[0];
  return letter != 'a' && letter != 'c';
}

std::string FolderInside(const std::string& selected, const std::string& name) {
  if (!selected.empty() && (selected.back() == '\\' || selected.back() == '/')) return selected + name;
  return selected + "\\" + name;
}

std::string MakeNewFolder(ProgramState& s, const std::string& selected) {
  const std::string name = AskText(s, "Enter Folder Name").value_or("");
  // Cancel and an empty answer are treated alike, and nothing is made.
  if (name.empty()) return "";
  const std::string folder = FolderInside(selected, name);
  if (s.fs.FolderExists(folder)) {
    Tell(s, "A folder with this name already exists");
  } else {
    s.fs.MkDir(folder);
  }
  // A folder that was already there is returned as well, so the caller can open it in either case.
  return folder;
}

void SetDefaultWorkingDirectory(ProgramState& s) {
  StopTimers(s);
  const std::string folder = DefaultDataFolder(s);
  // The parent comes first in the list because MkDir is called once for each level. Both folders
  // exist by the time the question is asked, so Cancel leaves them in place with the pointer
  // unchanged.
  for (const std::string& make : {std::string("c:\\kvt"), folder}) {
    if (!s.fs.FolderExists(make)) s.fs.MkDir(make);
  }
  if (Ask(s, "You are changing the working directory path to: " + folder, ui::MsgButtons::OKCancel,
          ui::MsgIcon::None, "Please Note:") != ui::MsgResult::OK) {
    return;
  }
  CloseDataFiles(s);
  RewriteDataPointer(s, folder);
  Tell(s, "Now relaunch your program");
  EndProgram("working directory set to the default", 0);
}

std::string RefusedWorkingDirectory(ProgramState& s, const std::string& selected) {
  if (!s.fs.FileExists("sharing.txt")) return "";
  const std::string shared = SharedFolderIn(s, "sharing.txt");
  // Both sides go through FolderKey, so "C:\Share\" and "c:\share" are recognised as the same
  // folder.
  if (!shared.empty() && FolderKey(shared) == FolderKey(selected)) {
    return "A SHARING path exists to this directory. You should not set your working directory to the same location "
           "as your sharing directory.";
  }
  return "";
}

void ChangeWorkingDirectory(ProgramState& s, const std::string& selected) {
  StopTimers(s);
  if (s.fs.FileExists("sharing.txt")) {
    // A sharing file that yields no value is treated like one with an empty role word. It is
    // deleted and the step returns with the directory unchanged, so the user has to choose again.
    if (ReadSharingFile(s).value_or(SharingFile{}).roleWord.empty()) {
      s.fs.Kill("sharing.txt");
      WriteMasterLogDated(s, "sharing.txt was empty and deleted by sub WorkingDirectoryFixed");
      return;
    }
    const std::string refused = RefusedWorkingDirectory(s, selected);
    if (!refused.empty()) {
      Tell(s, refused);
      return;
    }
  }
  CloseDataFiles(s);
  RewriteDataPointer(s, selected);
  ShowNotice(s, "Directory changed relaunch program.");
  {
    // The sharing close-down runs with the school mode set to ShutDown, after the pointer has been
    // rewritten and before the program ends.
    LentSchoolMode closing(s, SchoolMode::ShutDown);
    RunStep(s, s.ports.sharing.closeDown);
  }
  EndProgram("working directory changed", 0);
}

bool CopyDataBaseTo(ProgramState& s, const std::string& selected) {
  const std::string target = FolderInside(selected, "maindata.dat");
  // The question comes only if maindata.dat is already in the target; other files there do not
  // prompt it.
  if (s.fs.FileExists(target) &&
      Ask(s, "KVT data already exists in this directory. Is it safe to write over it?", ui::MsgButtons::YesNo,
          ui::MsgIcon::Question, "Copy Data to " + target) != ui::MsgResult::Yes) {
    return false;
  }
  // The data files are closed for the copy and opened again afterwards, because the program goes
  // on running with its old folder.
  CloseDataFiles(s);
  OpenWindow(s, s.ports.sharing.copyDataFiles, PointedDataFolder(s), selected);
  OpenFiles(s);
  return true;
}

bool TurnSharingOff(ProgramState& s) {
  if (!s.fs.FileExists("sharing.txt")) return false;
  if (Ask(s, "This will turn sharing off at this computer only.", ui::MsgButtons::OKCancel, ui::MsgIcon::Information,
          "KVT Sharing Setup") != ui::MsgResult::OK) {
    return false;
  }
  s.fs.Kill("sharing.txt");
  return true;
}

}  // namespace kvt
