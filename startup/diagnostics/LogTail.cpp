/*
 * Shortens a log on disk to its newest lines and hands those same lines back for tracing.
 */
#include "startup/diagnostics/LogTail.h"

#include "platform/fs/TextFile.h"

namespace kvt {

std::vector<std::string> CutLogToTail(FileSystem& fs, const std::string& path, std::size_t limit) {
  std::vector<std::string> lines = ReadLines(fs, path);
  if (lines.size() <= limit) return lines;
  // The size check above keeps this iterator in range: 250 lines with a limit of 200 lose the
  // first 50.
  lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(limit));
  ReplaceLines(fs, path, lines, ".cut");
  return lines;
}

}  // namespace kvt
