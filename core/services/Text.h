#pragma once
// Small text helpers of the record layer (bytes, no conversion); the
// case and blank helpers are platform/text/ByteText.h.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/ByteText.h"

namespace kvt {

// 0-based place of c in text, npos when absent. A plain loop: the texts
// searched per history entry are a few bytes, where a library call costs
// more than the search.
inline std::size_t FindChar(std::string_view text, char c) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c) return i;
  }
  return std::string_view::npos;
}

inline bool HoldsChar(std::string_view text, char c) { return FindChar(text, c) != std::string_view::npos; }

// Whether c stands anywhere in the eight bytes at eight, all tested at once
// as one number (an entry's bytes come in no order a branch could learn):
// a byte equal to c becomes 0, and only a 0 byte borrows into its top bit.
inline bool WordHoldsByte(std::uint64_t bytes, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  const std::uint64_t x = bytes ^ (kOnes * static_cast<unsigned char>(c));
  return ((x - kOnes) & ~x & kHighs) != 0;
}
inline bool HoldsByte(const char* eight, char c) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, eight, sizeof bytes);
  return WordHoldsByte(bytes, c);
}
inline bool HoldsByte(const std::array<char, 8>& bytes, char c) { return HoldsByte(bytes.data(), c); }

// A set of byte values, for tests made once per history entry against a
// short list of codes: a lookup instead of a search, cheap to build.
class ByteSet {
 public:
  explicit ByteSet(std::string_view members) {
    for (const char c : members) {
      const auto b = static_cast<unsigned char>(c);
      bits_[b >> 6] |= std::uint64_t{1} << (b & 63);
    }
  }
  bool Holds(char c) const {
    const auto b = static_cast<unsigned char>(c);
    return ((bits_[b >> 6] >> (b & 63)) & 1) != 0;
  }

 private:
  std::array<std::uint64_t, 4> bits_{};
};

// 1-based position of c in text, 0 when absent (InStr for one character).
inline std::size_t PositionIn(std::string_view text, char c) {
  const std::size_t p = FindChar(text, c);
  return p == std::string_view::npos ? 0 : p + 1;
}

}  // namespace kvt
