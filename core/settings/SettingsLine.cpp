/*
 * Decides which physical lines of a settings file count as settings, and makes values and
 * positions fit that decision. Reading, finding and writing all go through the same reader, so
 * setting line n is the same line for each of them.
 */
#include "core/settings/SettingsLine.h"

#include "core/services/Text.h"

namespace kvt {
namespace {

std::string_view LTrimBlanks(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  return text.substr(b);
}

}  // namespace

bool IsPassedOverLine(std::string_view line) {
  // The unsigned comparison keeps bytes above 127, such as accented letters, from counting as
  // negative and being passed over.
  return line.empty() || static_cast<unsigned char>(line.front()) <= static_cast<unsigned char>('#');
}

void SettingsLineReader::ReadSiteLine(std::string& value) {
  if (next_ >= lines_.size()) {
    hitEnd_ = true;
    value = RTrim(value);
    return;
  }
  std::size_t at = next_;
  // Only the first line looked at loses its leading blanks: "  yes" read directly gives "yes", but
  // right after a comment line it is skipped.
  std::string_view line = LTrimBlanks(lines_[at]);
  while (IsPassedOverLine(line)) {
    if (++at >= lines_.size()) {
      next_ = at;
      hitEnd_ = true;
      value = RTrim(value);
      return;
    }
    line = lines_[at];  // no trim here: a blank-led line after a comment is passed over too
  }
  last_ = at;
  next_ = at + 1;
  value = RTrim(line);
}

std::vector<std::size_t> SettingLinePositions(const std::vector<std::string>& lines) {
  std::vector<std::size_t> positions;
  SettingsLineReader reader(lines);
  std::string value;
  for (;;) {
    reader.ReadSiteLine(value);
    if (reader.HitEnd()) break;
    positions.push_back(reader.LastIndex());
  }
  return positions;
}

std::string SafeSettingValue(std::string_view value, std::string_view fallback) {
  std::string text(value);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  std::size_t b = 0;
  while (b < text.size() && IsPassedOverLine(std::string_view(text).substr(b))) ++b;
  text = RTrim(std::string_view(text).substr(b));
  if (!text.empty()) return text;
  if (fallback.empty()) return "xxx";
  // The second call has "xxx" as its fallback, which needs no stripping, so the recursion ends
  // there.
  return SafeSettingValue(fallback, "xxx");
}

void SetSettingLine(std::vector<std::string>& lines, std::size_t n, std::string_view value) {
  if (n == 0) return;
  std::vector<std::size_t> positions = SettingLinePositions(lines);
  if (positions.size() < n) {
    const std::string filler = positions.empty() ? "xxx" : RTrim(LTrimBlanks(lines[positions.back()]));
    while (positions.size() < n) {
      // The new index is taken before the push, while size() is still the place the filler will
      // get.
      positions.push_back(lines.size());
      lines.push_back(filler);
    }
  }
  lines[positions[n - 1]] = SafeSettingValue(value);
}

}  // namespace kvt
