#include "analysis/CountLines.h"

#include <algorithm>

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
  return RightAligned(count, std::max(kCountWidth, std::to_string(count).size()));
}

// Built in one string: a whole-school list makes one a student.
std::string RankListItem(long total, std::string_view storedName) {
  const std::string_view name = storedName.substr(0, kRankNameLength);
  std::string item = RightAligned(total, kRankTotalWidth);
  item.reserve(item.size() + name.size() + 2);
  item += ' ';
  AppendCommaForm(item, name);
  return item;
}

long ItemTotal(std::string_view item) { return static_cast<long>(Val(std::string(item.substr(0, kRankNameAt)))); }

std::string ItemName(std::string_view item) {
  return item.size() > kRankNameAt ? std::string(item.substr(kRankNameAt)) : std::string();
}

}  // namespace kvt
