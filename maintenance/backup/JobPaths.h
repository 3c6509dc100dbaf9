#pragma once
// Program paths as the job engine and writers build them: a name inside a
// folder, and the folder one up (a drive's root stays where it is).

#include <string>

namespace kvt {

inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

inline std::string JobPath(const std::string& folder, const std::string& name) {
  return !folder.empty() && IsPathSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}

// Without trailing separators, but "c:\" stays a root.
inline std::string WithoutEndSeparator(std::string folder) {
  while (folder.size() > 1 && IsPathSeparator(folder.back()) && folder[folder.size() - 2] != ':') folder.pop_back();
  return folder;
}

inline std::string JobParent(const std::string& folder) {
  const std::string f = WithoutEndSeparator(folder);
  const std::size_t cut = f.find_last_of("\\/");
  if (cut == std::string::npos || cut + 1 == f.size()) return f;
  return cut > 0 && f[cut - 1] == ':' ? f.substr(0, cut + 1) : f.substr(0, cut);
}

}  // namespace kvt
