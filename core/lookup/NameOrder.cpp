#include "core/lookup/NameOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "data/StudentRecord.h"
#include "core/services/Text.h"

namespace kvt {

bool IsEndMarkerName(std::string_view name) {
  return name.starts_with(kEndMarkerName) && name.find_first_not_of(' ', kEndMarkerName.size()) == std::string_view::npos;
}

namespace {

// Each byte from 'a' to 'z' of eight made its capital, the others left:
// a byte's top bit is set by adding where it is at least 'a', and again
// where it is above 'z', so the two differ only inside; bytes with their
// own top bit set are never letters.
std::uint64_t FoldedWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kTops = 0x8080808080808080ULL;
  const std::uint64_t low = word & ~kTops;
  const std::uint64_t fromA = low + (0x80 - 'a') * kOnes, aboveZ = low + (0x80 - 'z' - 1) * kOnes;
  const std::uint64_t letters = (fromA ^ aboveZ) & ~word & kTops;
  return word ^ (letters >> 2);
}

}  // namespace

NameKey MakeNameKey(std::string_view name) {
  NameKey key;
  // The leading byte puts the end markers last.
  key.bytes[0] = IsEndMarkerName(name) ? 1 : 0;
  // Copied, padded, then folded eight bytes at a time: an index of the
  // names makes a key of every record.
  constexpr std::size_t width = StudentField::Name.width;
  static_assert(width >= 8);
  const std::size_t copied = std::min(name.size(), width);
  std::memcpy(key.bytes.data() + 1, name.data(), copied);
  std::memset(key.bytes.data() + 1 + copied, ' ', width - copied);
  // The last word overlaps the one before; folding twice changes nothing.
  for (std::size_t at = 1;; at = std::min(at + 8, width + 1 - 8)) {
    std::uint64_t word = 0;
    std::memcpy(&word, key.bytes.data() + at, 8);
    word = FoldedWord(word);
    std::memcpy(key.bytes.data() + at, &word, 8);
    if (at == width + 1 - 8) break;
  }
  return key;
}

namespace {

// The first place from `from` where a and b differ, below both; both when
// they agree up to it. Eight bytes at a time: the lowest differing byte of
// the two words is the first one.
std::size_t FirstDifference(const char* a, const char* b, std::size_t from, std::size_t both) {
  std::size_t i = from;
  for (; i + 8 <= both; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x == y) continue;
    if constexpr (std::endian::native == std::endian::little) {
      return i + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
    } else {
      return i + static_cast<std::size_t>(std::countl_zero(x ^ y)) / 8;
    }
  }
  while (i < both && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

std::strong_ordering CompareNameKeys(std::string_view a, std::string_view b) {
  const auto last = [](std::string_view name) { return !name.empty() && name[0] == 'z' && IsEndMarkerName(name); };
  const bool aLast = last(a), bLast = last(b);
  if (aLast != bLast) return aLast <=> bLast;
  const std::size_t width = StudentField::Name.width;
  const auto at = [](std::string_view name, std::size_t i) {
    return static_cast<unsigned char>(i < name.size() ? AsciiUpper(name[i]) : ' ');
  };
  // Equal bytes give equal key bytes: only where they differ does case
  // count, and the bytes between are passed at once.
  const std::size_t both = std::min({a.size(), b.size(), width});
  std::size_t i = 0;
  while ((i = FirstDifference(a.data(), b.data(), i, both)) < both) {
    if (const unsigned char x = at(a, i), y = at(b, i); x != y) return x <=> y;
    ++i;
  }
  // Past the shorter name its key holds blanks.
  for (; i < width; ++i) {
    if (const unsigned char x = at(a, i), y = at(b, i); x != y) return x <=> y;
  }
  return std::strong_ordering::equal;
}

std::strong_ordering CompareNameKey(std::string_view name, const NameKey& key) {
  const unsigned char last = !name.empty() && name[0] == 'z' && IsEndMarkerName(name) ? 1 : 0;
  if (last != key.bytes[0]) return last <=> key.bytes[0];
  const std::size_t width = StudentField::Name.width, both = std::min(name.size(), width);
  for (std::size_t i = 0; i < both; ++i) {
    const auto x = static_cast<unsigned char>(AsciiUpper(name[i]));
    if (x != key.bytes[i + 1]) return x <=> key.bytes[i + 1];
  }
  for (std::size_t i = both; i < width; ++i) {
    if (key.bytes[i + 1] != ' ') return static_cast<unsigned char>(' ') <=> key.bytes[i + 1];
  }
  return std::strong_ordering::equal;
}

std::string NameSortKey(std::string_view name) {
  const NameKey key = MakeNameKey(name);
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned codes, as NameKey does.
  return std::string(reinterpret_cast<const char*>(key.bytes.data()), key.bytes.size());
}

}  // namespace kvt
