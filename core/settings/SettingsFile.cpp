/*
 * Changes numbered setting lines of one file in a single read and a single replacement. Changes
 * apply in order, so the last one for a line wins.
 */
#include "core/settings/SettingsFile.h"

#include "core/settings/SettingsLine.h"
#include "platform/fs/TextFile.h"

namespace kvt {

void RewriteSettingLines(FileSystem& fs, const std::string& path, const std::vector<SettingChange>& changes) {
  std::vector<std::string> lines = ReadLines(fs, path);
  for (const SettingChange& change : changes) SetSettingLine(lines, change.line, change.value);
  ReplaceLines(fs, path, lines, ".tmp");
}

}  // namespace kvt
