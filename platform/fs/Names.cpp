/*
 * Matches and compares file names without regard to ASCII letter case, and takes the last
 * component from a path written with either slash. The functions work byte by byte and keep no
 * state between calls.
 */
#include <algorithm>
#include <cstddef>

#include "platform/fs/FileSystem.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Iterative glob with one backtrack point per '*': linear enough for names.
bool GlobMatch(const std::string& pattern, const std::string& name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      // The latest '*' takes one more byte and matching resumes just after it: "*ab" against "aab"
      // fails at the second 'a', then matches with the star holding the first.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  if (GlobMatch(pattern, name)) return true;
  // As on DOS, a closing ".*" also fits a name without a dot: "*.*" fails on "README", then is
  // tried again as "*".
  const bool endsInDotStar = pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
  return endsInDotStar && GlobMatch(pattern.substr(0, pattern.size() - 2), name);
}

bool HasWildcard(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

bool NamesEqual(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool NameLess(const std::string& a, const std::string& b) { return AsciiFoldedLess(a, b); }

std::string LastPathComponent(const std::string& path) {
  std::size_t begin = 0;
  // A drive prefix is never part of the component: "C:file" gives "file", and "C:/" gives an empty
  // string.
  if (path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0])) begin = 2;
  std::size_t end = path.size();
  while (end > begin && IsSeparator(path[end - 1])) --end;
  std::size_t start = end;
  while (start > begin && !IsSeparator(path[start - 1])) --start;
  return path.substr(start, end - start);
}

}  // namespace kvt
