#pragma once
// A folder named with its one trailing backslash, the form every path is
// built on ("<folder>\" + name); an empty name stays empty, never "\".

#include <string>

namespace kvt {

// One backslash at the end of a non-empty folder.
inline std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace kvt
