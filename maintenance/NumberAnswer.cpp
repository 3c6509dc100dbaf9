/*
 * Turns typed text into a number within given bounds, or into nothing.
 */
#include "maintenance/NumberAnswer.h"

#include <algorithm>
#include <cctype>

namespace kvt {

std::optional<std::uint32_t> WholeNumberAnswer(const std::string& answer, std::uint32_t low, std::uint32_t high) {
  const std::size_t from = answer.find_first_not_of(' '), to = answer.find_last_not_of(' ');
  if (from == std::string::npos) return std::nullopt;
  const std::string digits = answer.substr(from, to - from + 1);
  // At most nine digits, so the value, 999999999 at most, fits 32 bits and stoul cannot overflow.
  // Leading zeros count: "0000000012" is refused.
  if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::nullopt;
  }
  const auto n = static_cast<std::uint32_t>(std::stoul(digits));
  if (n < low || n > high) return std::nullopt;
  return n;
}

}  // namespace kvt
