#pragma once
// Rewriting setting lines of kvt.dat or site.dat in place: the lines are
// found and the values made safe by the one line rule (SettingsLine.h),
// and the file is replaced whole through a work file.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kvt {

class FileSystem;

struct SettingChange {
  std::size_t line;   // setting line, from 1
  std::string value;
};

void RewriteSettingLines(FileSystem& fs, const std::string& path, const std::vector<SettingChange>& changes);

}  // namespace kvt
