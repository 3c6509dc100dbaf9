/*
 * Writes the shared folder's listing into that folder and reads it back as lines for the log. The
 * writer's work name carries this computer's host name, so two stations writing at once do not
 * share a work file. For the reader, a missing file and a failed read give the same single line.
 */
#include "sharing/housework/SharedListing.h"

#include "core/services/DirListing.h"
#include "core/services/StartUpTrace.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "sharing/stations/SharingConfig.h"
#include "state/ProgramState.h"

namespace kvt {

void WriteSharedListing(ProgramState& s) {
  const std::string& shared = s.core.sharing.SharedFolder();
  if (s.fs.FileExists(shared + "sharing.bat")) {
    Trace(s, "sharing.bat in the shared folder was left alone: nothing there is run");
  }
  std::vector<DirListingEntry> entries;
  for (DirListingEntry& e : FolderEntries(s, shared)) {
    // The listing's own work files come and go while it is made.
    if (e.name.find(kSharedListingFile) != 0) entries.push_back(std::move(e));
  }
  ReplaceLines(s.fs, shared + kSharedListingFile, DirListingLines(shared, entries), "." + GetHostName(s) + ".tmp");
}

std::vector<std::string> SharedListingLines(ProgramState& s, const std::string& sharedFolder) {
  const std::string path = sharedFolder + kSharedListingFile;
  try {
    if (s.fs.FileExists(path)) return ReadBoundedLines(s.fs, path, kOutsideTextLimit);
  } catch (const FileError&) {
    // Being replaced by another station: said as not ready.
  }
  return {path + " was not ready to be read."};
}

}  // namespace kvt
