/*
 * Writes and reads back the fixed-width lines of the analysis lists. The writers pad or cut a
 * count so that the name starts at the same place in each rank line; ItemTotal and ItemName rely
 * on that place to take the line apart, so width and offset must change together.
 */
#include "analysis/CountLines.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/lookup/StudentNames.h"
#include "platform/fs/FieldInput.h"

namespace kvt {

inline constexpr std::size_t kRankTotalWidth = 4;
inline constexpr std::size_t kRankNameLength = 19;

std::string CountText(long count) { return count < 0 ? std::to_string(count) : " " + std::to_string(count); }

std::string RightAligned(long count, std::size_t width) {
  const std::string text = CountText(count);
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

std::string WideCountField(long count) {
  constexpr std::size_t kCountWidth = 4;
  // The width grows with the digits: 7 gives "   7", and 12345 gives "12345" in five characters.
  return RightAligned(count, std::max(kCountWidth, std::to_string(count).size()));
}

// Built in a buffer and made a string once: a whole-school list makes one
// a student. The total as RightAligned gives it: a blank before a number
// not below 0, the last four characters of a longer one.
std::string RankListItem(long total, std::string_view storedName) {
  std::array<char, kRankItemRoom> line;
  return std::string(line.data(), WriteRankListItem(line.data(), total, storedName));
}

std::size_t WriteRankListItem(char* line, long total, std::string_view storedName) {
  static_assert(kRankItemRoom == kRankTotalWidth + 1 + kRankNameLength + 1);
  const std::string_view name = storedName.substr(0, kRankNameLength);
  std::array<char, 24> digits;
  digits[0] = ' ';
  const char* const end = std::to_chars(digits.data() + 1, digits.data() + digits.size(), total).ptr;
  std::string_view count(digits.data(), static_cast<std::size_t>(end - digits.data()));
  // The blank put in front of the digits is dropped for a negative total, whose "-" takes its
  // place.
  if (total < 0) count.remove_prefix(1);
  if (count.size() > kRankTotalWidth) count.remove_prefix(count.size() - kRankTotalWidth);
  char* at = std::fill_n(line, kRankTotalWidth - count.size(), ' ');
  at = std::copy(count.begin(), count.end(), at);
  *at++ = ' ';
  at = WriteCommaForm(at, name);
  return static_cast<std::size_t>(at - line);
}

long ItemTotal(std::string_view item) { return static_cast<long>(Val(std::string(item.substr(0, kRankNameAt)))); }

std::string ItemName(std::string_view item) {
  // A line too short to hold a name gives "", where substr past the end would throw.
  return item.size() > kRankNameAt ? std::string(item.substr(kRankNameAt)) : std::string();
}

}  // namespace kvt
