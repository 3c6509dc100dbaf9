/*
 * Sets the year's file extensions and builds data folder paths that end in the school year's
 * folder name, leaving a path that already does unchanged.
 */
#include "startup/YearNames.h"

#include <algorithm>

#include "core/calendar/SchoolYear.h"
#include "state/ProgramState.h"

namespace kvt {

void SetYearNames(ProgramState& s) {
  StartupState& st = s.startup;
  st.SosExtension = ".sos";
  st.SosExtension2 = ".s0s";
}

std::string ForceYearFolder(const std::string& dataFolder, const std::string& kvtDir) {
  // The whole last component must be the year folder: "d:\xkvt21" is not.
  const std::size_t start = dataFolder.size() - std::min(dataFolder.size(), kvtDir.size());
  const bool wholeComponent = start == 0 || dataFolder[start - 1] == '\\' || dataFolder[start - 1] == '/';
  if (dataFolder.size() >= kvtDir.size() && wholeComponent && dataFolder.compare(start, kvtDir.size(), kvtDir) == 0) {
    return dataFolder;
  }
  // The last component is replaced, not added to: "d:\data\old" with "kvt21" gives
  // "d:\data\kvt21". A path without a separator is dropped whole, leaving "kvt21".
  std::string path = dataFolder;
  while (!path.empty() && path.back() != '\\' && path.back() != '/') path.pop_back();
  return path + kvtDir;
}

std::string DefaultDataFolder(const ProgramState& s) { return "c:\\kvt\\" + YearFolderName(s); }

}  // namespace kvt
