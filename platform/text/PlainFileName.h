#pragma once
// Whether a text made from outside input (a title, a group name, a staff
// code) can be one plain file name in its folder and nothing more: no path
// separator, no drive colon, no "..", no wildcard or control byte, and not
// blank. A name that fails is refused, never cut into another one.

#include <string_view>

namespace kvt {

inline bool IsPlainFileName(std::string_view name) {
  if (name.find_first_not_of(' ') == std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127 || std::string_view("\\/:*?\"<>|").find(ch) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace kvt
