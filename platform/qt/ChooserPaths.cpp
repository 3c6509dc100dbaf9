/*
 * Turns a file chooser's filter text into Qt name filters, and maps a native path back to a
 * drive-letter path. NameFilters splits the text at '|' and takes the parts in pairs, label then
 * patterns. ProgramPathOf compares normalized paths as text, without resolving links, against the
 * roots of the drive table.
 */
#include "platform/qt/ChooserPaths.h"

#include <iterator>

#include "platform/fs/FileSystem.h"

namespace kvt::qt {
namespace {

// Empty parts are kept: "a||b" gives three parts and an empty text gives one, so NameFilters can
// rely on positions.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto at = text.find(sep, start);
    if (at == std::string::npos) at = text.size();
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  return parts;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string> NameFilters(const std::string& filter) {
  std::vector<std::string> filters;
  const auto parts = Split(filter, '|');
  // A last label with no patterns after it has no pair and is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns;
    for (const std::string& p : Split(parts[i + 1], ';')) {
      const std::string one = Trimmed(p);
      if (one.empty()) continue;
      if (!patterns.empty()) patterns += ' ';
      patterns += one == "*.*" ? "*" : one;
    }
    if (!patterns.empty()) filters.push_back(parts[i] + " (" + patterns + ")");
  }
  return filters;
}

std::string ProgramPathOf(const FileSystem& fs, const std::filesystem::path& native) {
  const std::filesystem::path path = native.lexically_normal();
  char best = 0;
  std::ptrdiff_t bestDepth = -1;
  std::filesystem::path rest;
  for (const auto& [letter, root] : fs.Drives()) {
    const std::filesystem::path r = root.lexically_normal();
    const auto relative = path.lexically_relative(r);
    // An empty result or a leading ".." means the path is not below this root.
    if (relative.empty() || *relative.begin() == "..") continue;
    const auto depth = std::distance(r.begin(), r.end());
    if (depth <= bestDepth) continue;
    best = letter;
    bestDepth = depth;
    rest = relative;
  }
  if (!best) return native.string();
  std::string text = std::string(1, best) + ":\\";
  bool first = true;
  for (const auto& part : rest) {
    // The drive's root itself comes out as ".", which is skipped to leave just "c:\".
    if (part == "." || part.empty()) continue;
    if (!first) text += '\\';
    text += part.string();
    first = false;
  }
  return text;
}

}  // namespace kvt::qt
