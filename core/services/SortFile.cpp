/*
 * Sorts text files line by line and keeps the confirmations folder's list of ids and names. Each
 * change reads the whole file, works on the lines in memory and then replaces the file. WhoIsWho
 * adds the current student only when the id has no entry yet, so an existing name stays as it is.
 */
#include "core/services/SortFile.h"

#include <algorithm>

#include "core/records/StudentFile.h"
#include "core/lookup/NameForms.h"
#include "core/services/Text.h"
#include "core/settings/SharedFolder.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool CaselessLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return AsciiUpper(x) < AsciiUpper(y); });
}

constexpr const char* kWhoIsWho = "WhoIsWho.txt";

}  // namespace

// Stable, so lines that differ only in case keep their order: "b", "A", "a" becomes "A", "a", "b".
std::vector<std::string> SortedLines(std::vector<std::string> lines) {
  std::stable_sort(lines.begin(), lines.end(), CaselessLess);
  return lines;
}

void SortFile(ProgramState& s, const std::string& path) {
  ReplaceLines(s.fs, path, SortedLines(ReadLines(s.fs, path)));
}

std::optional<std::string> WhoIsWhoEntry(const std::vector<std::string>& lines, const std::string& id) {
  // Trailing blanks are cut on both sides, so a padded "12  " finds "12".
  const std::string wanted = RTrim(id);
  for (const std::string& line : lines) {
    const std::size_t comma = line.find(',');
    // A line without a comma holds no id and is passed over; the first match wins.
    if (comma == std::string::npos) continue;
    if (RTrim(line.substr(0, comma)) == wanted) return line.substr(comma + 1);
  }
  return std::nullopt;
}

void WhoIsWho(ProgramState& s) {
  CoreState& c = s.core;
  // With record number 0 nothing is written.
  if (ShownStudent(s).recordNo == 0) return;
  const std::string file = ConfirmationsFolder(s) + kWhoIsWho;
  std::vector<std::string> lines = s.fs.FileExists(file) ? ReadLines(s.fs, file) : std::vector<std::string>{};
  const std::string id = c.CurrentRecord.StudentID();
  if (WhoIsWhoEntry(lines, id)) return;
  std::string name = SwappedNameOrder(c.CurrentRecord.Name());
  // Only the first comma goes: "Ann, Lee" would be stored as "Ann Lee".
  if (const std::size_t comma = name.find(','); comma != std::string::npos) name.erase(comma, 1);
  lines.push_back(id + "," + name);
  ReplaceLines(s.fs, file, SortedLines(std::move(lines)));
}

}  // namespace kvt
