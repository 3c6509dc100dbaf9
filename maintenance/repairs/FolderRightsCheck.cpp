/*
 * Closes the data files, runs the rights trial on the program folder, the shared folder and the
 * current directory in turn, and opens the files again. Each trial gives a RightRefused value,
 * which becomes a message; an empty message means there is nothing to tell. A FileError is caught
 * within the folder it arose in, so the later folders and the reopening still get their turn.
 */
#include "maintenance/repairs/FolderRightsCheck.h"

#include "core/records/OpenFiles.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/OwnerWrite.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Says so when some file stays read-only (another user's).
void ClearReadOnly(ProgramState& s, const std::string& folder) {
  const std::vector<std::string> readOnly = ReadOnlyFiles(s.fs, folder);
  if (readOnly.empty()) return;
  Tell(s, "Clearing Read Only Flags in " + folder);
  for (const std::string& name : readOnly) LetOwnerWrite(s.fs, folder + name);
  // The folder is listed a second time because the outcome of the single calls is not looked at;
  // what is still listed could not be cleared.
  if (!ReadOnlyFiles(s.fs, folder).empty())
    Tell(s, "Files in folder " + folder + " are read only. Flag could not be cleared.");
}

}  // namespace

std::string RightRefusedText(RightRefused refused, const std::string& supportPhone) {
  // A new RightRefused value needs its own case here: what would stay null, and a null pointer
  // must not be added to a std::string.
  const char* what = nullptr;
  switch (refused) {
    case RightRefused::None: return "";
    case RightRefused::Write: what = "write"; break;
    case RightRefused::Rename: what = "rename"; break;
    case RightRefused::Overwrite: what = "overwrite"; break;
    case RightRefused::Delete: what = "delete"; break;
  }
  return std::string("You have not been given rights to ") + what + " files in this folder. Please call " +
         supportPhone + " for more info.";
}

void TestRights(ProgramState& s, std::string& folder, bool ownFolder, const FolderRightsOps& ops) {
  // File names are appended straight to folder, so "C:\KVT" has to become "C:\KVT\" first.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  try {
    if (ownFolder) ClearReadOnly(s, folder);
    const std::string refused = RightRefusedText(TryFolderRights(s, ops, folder), s.install.supportPhone);
    if (!refused.empty()) Tell(s, refused, ui::MsgIcon::Exclamation);
  } catch (const FileError& e) {
    // A folder that cannot even be looked at has given no right.
    Tell(s, RightRefusedText(RightRefused::Write, s.install.supportPhone) + "\r\n" + e.what(), ui::MsgIcon::Exclamation);
  }
}

void TestFolderRights(ProgramState& s) { TestFolderRights(s, FileSystemRightsOps(s)); }

void TestFolderRights(ProgramState& s, const FolderRightsOps& ops) {
  CloseDataFiles(s);
  std::string program = s.BasePath();
  TestRights(s, program, false, ops);
  std::string shared = s.core.sharing.SharedFolder();
  // An empty name would become "\" in TestRights and try the wrong place.
  if (!shared.empty()) TestRights(s, shared, false, ops);
  std::string data = s.fs.CurDir();
  TestRights(s, data, true, ops);
  OpenFiles(s);
}

}  // namespace kvt
