/*
 * Derives neighbouring folder paths from the text of a path, cutting it at its last component or
 * last separator.
 */
#include "core/calendar/YearFolderPath.h"

#include "platform/fs/FileSystem.h"

namespace kvt {

std::optional<std::string> BesideYearFolder(const std::string& path, const std::string& kvtDir,
                                            const std::string& name) {
  const std::string last = LastPathComponent(path);
  if (last.empty() || !NamesEqual(last, kvtDir)) return std::nullopt;
  // Trailing separators go first so that the length of last counts back to where the component
  // starts: "c:\kvt\kvt21\" is trimmed, then loses 5 characters and leaves "c:\kvt\".
  std::string trimmed = path;
  while (!trimmed.empty() && (trimmed.back() == '\\' || trimmed.back() == '/')) trimmed.pop_back();
  return trimmed.substr(0, trimmed.size() - last.size()) + name;
}

std::string ParentOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  // A path that already ends in a separator comes back whole.
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

}  // namespace kvt
