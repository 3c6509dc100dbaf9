#include "core/standing/AllStar.h"

#include <algorithm>

#include "core/services/Text.h"
#include "core/standing/DemeritValues.h"
#include "data/HistoryEntry.h"
#include "data/SiteTables.h"

namespace kvt {
namespace {

// A minor whose code the site does not list counts as one with demerits.
bool MinorWithoutDemerits(const SiteTables& site, char code) {
  return HoldsChar(site.MinorCodes, code) && MinorDemeritsOf(site, code) == 0;
}

}  // namespace

bool IsAllStar(const SiteTables& site, std::string_view history, bool skipMinors) {
  std::string_view h = history.substr(0, std::min<std::size_t>(history.size(), 176));
  const auto slotAt = [&h](std::size_t at) { return h.substr(at, HistoryEntry::kWidth); };
  if (skipMinors)
    while (!h.empty() && (h[0] == EntryKind::MinorEntry || h[0] == EntryKind::ExtraMinorCodeEntry))
      h.remove_prefix(std::min(h.size(), HistoryEntry::kWidth));
  // A restart in the newest slot is a clean sheet, whatever lies below.
  if (!h.empty() && h[0] == EntryKind::RestartEntry) return true;
  std::size_t at = 0;
  for (; at < h.size(); at += HistoryEntry::kWidth) {
    const std::string_view slot = slotAt(at);
    const char kind = slot[0];
    if (kind == EntryKind::ContactEntry || kind == EntryKind::BravoEntry || slot.starts_with("FR")) continue;
    if (kind == EntryKind::MinorEntry && slot.size() > 3 && MinorWithoutDemerits(site, slot[3])) continue;
    break;
  }
  return at < h.size() && h[at] == EntryKind::FreeEntry;
}

}  // namespace kvt
