#pragma once
// Who is an All Star: the one rule of the level table, the level lists and
// the web's All Star page.

#include <string_view>

namespace kvt {

struct SiteTables;

// A level-One student is an All Star when nothing but contacts, Bravo
// points, fresh starts and minors without demerits stand before the first
// free slot of the history; a restart in the newest slot makes one. With
// skipMinors ("t" among the special options) leading minor entries are
// passed over first. Only the 22 slots of History are read.
bool IsAllStar(const SiteTables& site, std::string_view history, bool skipMinors);

}  // namespace kvt
