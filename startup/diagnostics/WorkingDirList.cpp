#include "startup/diagnostics/WorkingDirList.h"

#include "core/services/StartUpTrace.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

constexpr int kListingProbes = 500;

}  // namespace

std::vector<DirListingEntry> CurrentFolderEntries(ProgramState& s) { return FolderEntries(s, ""); }

void CollectWorkingDirList(ProgramState& s) {
  try {
    if (s.fs.FileExists(kWorkingDirFile)) s.fs.Kill(kWorkingDirFile);
    // Whole or absent, never synced: a listing for the support files, made
    // again at every start, is no data a power cut may cost.
    const std::string work = std::string(kWorkingDirFile) + ".part";
    std::string bytes;
    for (const std::string& line : DirListingLines(s.fs.CurDir(), CurrentFolderEntries(s))) bytes += line + "\r\n";
    WriteWorkFile(s.fs, work, bytes);
    MoveIntoPlace(s.fs, work, kWorkingDirFile, false);
  } catch (const FileError&) {
    // The trace then says the listing was not collected.
  }
  int appeared = 0;
  bool seen = false;
  // The listing is written before this returns, so the first probe that
  // sees it is the one the line reports; later probes could not change it.
  for (int probe = 0; probe < kListingProbes && !seen; ++probe) {
    if (s.fs.FileExists(kWorkingDirFile)) {
      seen = true;
      appeared = probe;
    }
  }
  Trace(s, ZoneLine().Zone("Loop Delay: ").ZoneNumber(appeared).Text());
}

}  // namespace kvt
