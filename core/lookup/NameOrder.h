#pragma once
// The one order of student names in maindata.dat. The order check, the
// lookup's probe and the rebuild all compare these keys: the stored name
// upper-cased (ASCII letters fold, every other byte stays as it is),
// blank-padded to 28 characters, compared byte by byte as unsigned codes.
// End markers and deleted records ("zzz zzz") come after every student,
// so a name beginning with a byte above "Z" cannot end up behind them.

#include <string>
#include <string_view>

namespace kvt {

std::string NameSortKey(std::string_view name);

}  // namespace kvt
