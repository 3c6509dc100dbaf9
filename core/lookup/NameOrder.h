#pragma once
// The one order of student names in maindata.dat. The order check, the
// lookup's probe and the rebuild all compare these keys: the stored name
// upper-cased (ASCII letters fold, every other byte stays as it is),
// blank-padded to 28 characters, compared byte by byte as unsigned codes.
// End markers and deleted records ("zzz zzz") come after every student,
// so a name beginning with a byte above "Z" cannot end up behind them.

#include <array>
#include <compare>
#include <string>
#include <string_view>

namespace kvt {

// The key as a value of fixed size, so a pass over the whole school makes
// no allocation a name; compares as NameSortKey's text does.
struct NameKey {
  std::array<unsigned char, 29> bytes{};
  auto operator<=>(const NameKey&) const = default;
};

NameKey MakeNameKey(std::string_view name);
std::string NameSortKey(std::string_view name);
// The order of two names' keys without making them: a check that a file
// is in order reads each name only up to where it differs from the next.
std::strong_ordering CompareNameKeys(std::string_view a, std::string_view b);

// The order of a name's key against a key made once, without making the
// name's: a search by halving compares many names with one.
std::strong_ordering CompareNameKey(std::string_view name, const NameKey& key);

// The name without its trailing blanks is the end marker's.
bool IsEndMarkerName(std::string_view name);

}  // namespace kvt
