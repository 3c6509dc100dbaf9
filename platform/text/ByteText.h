#pragma once
// The byte-text helpers: text is bytes (one byte a character, Windows-1252,
// kept without conversion), so letter case and blanks are ASCII only. A
// byte of 128 and up is never a letter here, whatever the C library's
// locale says, so the same text folds alike in every program and test.

#include <string>
#include <string_view>

namespace kvt {

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}
inline std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

// The text without trailing blanks.
inline std::string RTrim(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && text[e - 1] == ' ') --e;
  return std::string(text.substr(0, e));
}

// The text without leading blanks.
inline std::string LTrim(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

// The text without blanks at either end.
inline std::string Trim(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  return RTrim(text.substr(begin));
}

// The text without any of the given bytes at either end.
inline std::string TrimOf(std::string_view text, std::string_view blanks) {
  const std::size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string_view::npos) return "";
  return std::string(text.substr(begin, text.find_last_not_of(blanks) - begin + 1));
}

// The text without ASCII white space (blank, tab, line ends, form feed) at either end.
inline std::string TrimWhitespace(std::string_view text) { return TrimOf(text, " \t\n\v\f\r"); }

inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The one collation of names and list lines: bytes compared with ASCII
// letters folded to lower case, so "de la Cruz" and "De La Cruz" sort alike.
inline bool AsciiFoldedLess(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

}  // namespace kvt
