/*
 * Names the tool's folders, adds lines to student files and clears away pull mode's folder. Folder
 * names carry their closing separator, so a file name is simply joined on; FolderPathOf takes it
 * off for folder calls. File errors are not caught here and reach the caller.
 */
#include "analysis/custom/TnLFolders.h"

#include "core/calendar/SchoolYear.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::string SharedTnLFolder(const ProgramState& s) { return s.core.sharing.SharedFolder() + TnLFolderName(s); }

std::string PullTnLFolder(const ProgramState& s) { return "TnLPull" + YearFolderName(s) + "\\"; }

std::string FolderPathOf(const std::string& folder) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder.substr(0, folder.size() - 1);
  return folder;
}

std::string StationPart(const ProgramState& s) { return StationFilePart(s.core.sharing.HostName); }

void AppendWholeLines(ProgramState& s, const std::string& path, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  // One function serves both branches below, so the look at the file's end and the write stay
  // together under the lock.
  const auto append = [&] {
    std::string bytes;
    if (s.fs.FileExists(path)) {
      // A student file on the share: bounded, regular files only.
      const std::string held = ReadBounded(s.fs, path, kOutsideTextLimit);
      if (!held.empty() && held.back() != '\n' && held.back() != '\r') bytes = "\r\n";
    }
    for (std::size_t i = 0; i < lines.size(); ++i) bytes += (i == 0 ? "" : "\r\n") + lines[i];
    AppendLine(s.fs, path, bytes);
  };
  const std::string& shared = s.core.sharing.SharedFolder();
  // Every path starts with an empty string, so without the first test a station that does not
  // share would take the lock for its own files.
  if (!shared.empty() && path.starts_with(shared)) {
    WithFileLock(s.fs, path, s.core.sharing.HostName, s.core.sharedLockWait, append);
  } else {
    append();
  }
}

void MakeMarker(FileSystem& fs, const std::string& name) {
  if (!fs.FileExists(name)) ReplaceFile(fs, name, "");
}

void PurgePullFolder(ProgramState& s) {
  const std::string folder = PullTnLFolder(s);
  if (s.fs.FolderExists(FolderPathOf(folder))) {
    // The files go first because a folder must be empty to be removed. The marker goes last, so it
    // still stands if an error stops the purge.
    for (const std::string& name : s.fs.List(folder + "*")) s.fs.Kill(folder + name);
    s.fs.RmDir(FolderPathOf(folder));
  }
  if (s.fs.FileExists(kCustomDataPullMarker)) s.fs.Kill(kCustomDataPullMarker);
}

}  // namespace kvt
