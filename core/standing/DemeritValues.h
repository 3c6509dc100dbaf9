#pragma once
// What one history entry weighs: the demerit digit that stands at its
// code's position in the site's tables.

#include <string_view>

#include "data/SiteTables.h"
#include "core/services/Text.h"

namespace kvt {

// The digit at the position of code in codes, 0 when the code is missing
// or its place holds no digit.
inline long DigitForCode(std::string_view codes, std::string_view digits, char code) {
  const std::size_t at = FindChar(codes, code);
  if (at == std::string_view::npos || at >= digits.size()) return 0;
  const char d = digits[at];
  return d >= '0' && d <= '9' ? d - '0' : 0;
}

inline long InfractionDemeritsOf(const SiteTables& site, char code) {
  return DigitForCode(site.InfractionCodes, site.InfractionDemerits, code);
}

inline long MinorDemeritsOf(const SiteTables& site, char code) {
  return DigitForCode(site.MinorCodes, site.MinorDemerits, code);
}

// A direct assignment's weight by its degree (character 6); "k" among the
// special options makes degree 2 weigh 1.
inline long DirectAssignmentDemerits(const SiteTables& site, char degree, bool degreeTwoWeighsOne) {
  switch (degree) {
    case '2': return degreeTwoWeighsOne ? 1 : 5;
    case '3': return site.LevelTwoMax + 1;
    case '4': return site.LevelThreeMax + 1;
    default: return 0;
  }
}

inline long DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace kvt
