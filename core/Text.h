#pragma once
// Small text helpers of the record layer (bytes, no conversion).

#include <string>
#include <string_view>

namespace kvt {

// The text without trailing blanks (RTrim).
inline std::string RTrim(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && text[e - 1] == ' ') --e;
  return std::string(text.substr(0, e));
}

// 1-based position of c in text, 0 when absent (InStr for one character).
inline std::size_t PositionIn(std::string_view text, char c) {
  const std::size_t p = text.find(c);
  return p == std::string_view::npos ? 0 : p + 1;
}

}  // namespace kvt
