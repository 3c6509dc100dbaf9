/*
 * Finds the data folder named by a pointer file, and rewrites that name in whichever file really
 * holds it.
 */
#include "core/settings/PointerFile.h"

#include <vector>

#include "platform/fs/TextFile.h"

namespace kvt {

PointerFile ReadExistingPointerFile(FileSystem& fs, const std::string& path) {
  PointerFile p;
  p.holder = path;
  std::vector<std::string> lines = ReadLines(fs, p.holder);
  // Only one redirect is followed; the second file's first line is taken as the folder whatever it
  // says.
  if (!lines.empty() && lines[0] == "Redirect") {
    p.holder = lines.size() > 1 ? lines[1] : "";
    lines = ReadLines(fs, p.holder);
  }
  p.dataFolder = lines.empty() ? "" : lines[0];
  return p;
}

void RewriteDataPointer(FileSystem& fs, const std::string& path, const std::string& folder) {
  const PointerFile pointer = ReadExistingPointerFile(fs, path);
  std::vector<std::string> lines = ReadLines(fs, pointer.holder);
  if (lines.empty()) lines.emplace_back();
  lines[0] = folder;
  ReplaceLines(fs, pointer.holder, lines);
}

}  // namespace kvt
