#pragma once
// What one history entry weighs: the demerit digit that stands at its
// code's position in the site's tables.

#include <array>
#include <cstddef>
#include <cstdint>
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

// DigitForCode of every code of the site's two tables, looked up by the
// code's byte: for a walk that weighs many entries, made once for it.
class CodeWeights {
 public:
  explicit CodeWeights(const SiteTables& site) {
    Fill(infraction_, site.InfractionCodes, site.InfractionDemerits);
    Fill(minor_, site.MinorCodes, site.MinorDemerits);
  }
  long Infraction(char code) const { return infraction_[static_cast<unsigned char>(code)]; }
  long Minor(char code) const { return minor_[static_cast<unsigned char>(code)]; }

 private:
  // From the last code to the first, so a code listed twice weighs what
  // its first place says, as DigitForCode finds it.
  static void Fill(std::array<std::uint8_t, 256>& weights, std::string_view codes, std::string_view digits) {
    for (std::size_t at = codes.size(); at-- > 0;) {
      const char d = at < digits.size() ? digits[at] : '\0';
      weights[static_cast<unsigned char>(codes[at])] = static_cast<std::uint8_t>(d >= '0' && d <= '9' ? d - '0' : 0);
    }
  }
  std::array<std::uint8_t, 256> infraction_{}, minor_{};
};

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
