/*
 * Finds or makes the export folder and opens the CSV save dialog in it. ExportBase climbs from the
 * data folder, testing each level for a "kvt" inside it. ExportedFilesFolder lets a FileError
 * through, FindExportedFiles turns it into a message and an empty result, and AskCsvSavePath turns
 * that into "".
 */
#include "core/services/ExportedFiles.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Host.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string InFolder(const std::string& folder, const std::string& name) {
  return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}

// The folder one up ("c:\kvt" -> "c:\", "c:\" -> nothing): a drive's root has none.
std::optional<std::string> FolderAbove(std::string folder) {
  while (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
  const std::size_t cut = folder.find_last_of("\\/");
  // "c:\" has become "c:" by now, which ends the climb; so does a name with no separator left.
  if (folder.empty() || folder.back() == ':' || cut == std::string::npos) return std::nullopt;
  return folder.substr(0, cut + 1);
}

std::string ExportBase(const FileSystem& fs, const std::string& dataFolder) {
  // For "c:\kvt\kvt21" this tests "c:\kvt\kvt21\kvt", "c:\kvt\kvt" and then "c:\kvt", which is the
  // match.
  for (std::optional<std::string> folder = dataFolder; folder; folder = FolderAbove(*folder)) {
    if (fs.FolderExists(InFolder(*folder, "kvt"))) return InFolder(*folder, "kvt");
  }
  // A data folder that is itself a drive's root has no parent, so it serves as the base.
  return FolderAbove(dataFolder).value_or(dataFolder);
}

}  // namespace

void EnsureFolder(FileSystem& fs, const std::string& folder) {
  if (fs.FolderExists(folder)) return;
  try {
    fs.MkDir(folder);
  } catch (const FileError&) {
    if (!fs.FolderExists(folder)) throw;  // made by another station meanwhile: that is the folder
  }
}

std::string ExportedFilesFolder(FileSystem& fs, const std::string& dataFolder) {
  const std::string folder = InFolder(ExportBase(fs, dataFolder), "Exported Files");
  EnsureFolder(fs, folder);
  return folder;
}

std::optional<std::string> FindExportedFiles(ProgramState& s) {
  try {
    return ExportedFilesFolder(s.fs, s.fs.CurDir());
  } catch (const FileError& e) {
    Tell(s, FileErrorMessage(s, e));
    return std::nullopt;
  }
}

std::string AskCsvSavePath(ProgramState& s) {
  const std::optional<std::string> folder = FindExportedFiles(s);
  // Without a host no dialog can open, though the folder has been made by then.
  if (!folder || !s.host) return "";
  ui::FileDialogRequest request;
  request.kind = ui::FileDialogKind::Save;
  request.filter = "Comma Separated Variables (*.csv)|*.csv";
  request.initDir = *folder;
  return s.host->ChooseFile(request).value_or("");
}

}  // namespace kvt
