/*
 * Lists the names with the aside suffix in the shared folder and in its time-and-location folder,
 * lets SettleOne try each one, and returns and logs just those that were put back.
 */
#include "sharing/housework/SharedAsides.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/MasterLog.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool SettleOne(ProgramState& s, const std::string& path) {
  const std::string aside = path + kAsideSuffix;
  try {
    s.fs.Rename(aside, path);
    return true;
  } catch (const FileError& e) {
    if (e.Number() == ErrFileNotFound) return false;
    if (e.Number() != ErrFileAlreadyExists) throw;
  }
  // Reached only when the file itself stands. The aside is then surplus, and finding it already
  // gone is as good as removing it.
  try {
    s.fs.Kill(aside);
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound) throw;
  }
  return false;
}

}  // namespace

std::vector<std::string> SettleSharedAsides(ProgramState& s) {
  std::vector<std::string> putBack;
  const std::string shared = s.core.sharing.SharedFolder();
  if (shared.empty()) return putBack;
  for (const std::string& folder : {shared, shared + TnLFolderName(s)}) {
    if (!s.fs.FolderExists(folder)) continue;
    for (const std::string& name : s.fs.List(folder + "*" + kAsideSuffix)) {
      // NZ.dat.aside loses the 6 characters of .aside and gives NZ.dat; the pattern ensures the
      // suffix is there to cut.
      const std::string path = folder + name.substr(0, name.size() - std::char_traits<char>::length(kAsideSuffix));
      if (!SettleOne(s, path)) continue;
      putBack.push_back(path);
      WriteMasterLogDated(s, path + " was missing: the file a cut rewrite had set aside took its place");
    }
  }
  return putBack;
}

}  // namespace kvt
