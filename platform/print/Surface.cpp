/*
 * Cuts text into lines and reads a font size strictly; neither function keeps state.
 */
#include "platform/print/Surface.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kvt {

// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // The CR has already ended the line; skipping its LF keeps "a\r\nb" at two lines, not three.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

double FontSizeFromText(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  if (first == std::string::npos) throw std::invalid_argument("font size: empty");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  double size = 0;
  const auto [stop, error] = std::from_chars(begin, end, size);
  // "12pt" parses as 12 but stops at the p, so it is refused.
  if (error != std::errc() || stop != end || !std::isfinite(size) || size <= 0)
    throw std::invalid_argument("font size: " + text);
  return size;
}

}  // namespace kvt
