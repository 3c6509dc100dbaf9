/*
 * Turns what the save boxes hold into full file names and keeps the web list's day count for next
 * time. For a CSV the name is only joined and cleaned, and nothing on disk changes.
 * SaveWebListName does more before it returns a name: it stores a positive day count, then removes
 * the list's earlier pages. SavedDeleteDays reads that count back through the same DeleteDaysIn
 * check.
 */
#include "groups/export/CsvDialogSave.h"

#include <charconv>

#include "core/calendar/DayCode.h"
#include "groups/export/ListExport.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

std::string CleanExportPath(const std::string& path) {
  if (path.size() <= 2) return path;
  std::string out = path.substr(0, 2);
  for (std::size_t k = 2; k < path.size(); ++k) {
    const char c = path[k];
    // Compares with the last character kept, so a run of any length shrinks to one: C:\\\a becomes
    // C:\a. The first two characters are copied unchecked, which keeps the drive's colon.
    if (c == '\\' && out.back() == '\\') continue;
    out += c == ':' ? '-' : c;
  }
  return out;
}

std::string CsvExportName(const std::string& folder, const std::string& name) {
  return CleanExportPath(folder + "\\" + name + ".csv");
}

int DeleteDaysIn(const std::string& daysText) {
  const std::string text = Trim(daysText);
  int days = 0;
  // The number must fill the whole text: "12 days" stops early and an overflowing number sets ec,
  // and both give 0.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), days);
  return ec == std::errc() && end == text.data() + text.size() && days > 0 ? days : 0;
}

std::optional<int> SavedDeleteDays(ProgramState& s) {
  try {
    if (!s.fs.FileExists(kDeleteDaysFile)) return std::nullopt;
    const std::vector<std::string> lines = ReadLines(s.fs, kDeleteDaysFile);
    const int days = lines.empty() ? 0 : DeleteDaysIn(lines[0]);
    if (days > 0) return days;
  } catch (const FileError&) {
    // An unreadable file leaves the box as it is.
  }
  return std::nullopt;
}

void RemoveWebPages(ProgramState& s, const std::string& folder, const std::string& pattern) {
  for (const std::string& page : s.fs.List(folder + pattern)) {
    try {
      s.fs.Kill(folder + page);
    } catch (const FileError& e) {
      if (e.Number() != ErrFileNotFound) throw;  // another station took it first
    }
  }
}

std::string SaveWebListName(ProgramState& s, const std::string& name, int days) {
  const std::string& web = s.core.sharing.WebPath;
  // With 0 days the file is left alone, so the last positive number stays remembered.
  if (days > 0) ReplaceLines(s.fs, kDeleteDaysFile, {std::to_string(days)});
  RemoveWebPages(s, web, "flag.??" + name + ".htm");
  return CleanExportPath(WebListFile(web, WebListExpiry(DayNumber(s.core.dj), days), name));
}

}  // namespace kvt
