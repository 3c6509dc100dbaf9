#pragma once
// The one history walk of the analysis reports: History from its first
// entry, then each linked extension record, on the chain walk (which never
// visits a record twice and stops at a damaged link). An extension record
// newer than the last entry the report examined is passed over by its own
// link, the rule the student reports keep too; an empty record (first byte
// below a blank) ends the student.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/DayOrderPassOver.h"
#include "core/records/EachHistoryEntry.h"

namespace kvt {

class RecordFile;

enum class EntrySeen {
  PassedOver,  // not one the report looks at: the last examined day stays
  Examined,    // its day is the last examined day
  EndsStudent, // nothing older counts
};

// The report's visitor is called in place, never through a std::function
// an entry: a whole-school pass visits every entry. It must not write
// extend.dat. The rules are read once a record, in the one chain walk's
// scan of its slots (which judges the links and the chain's end as every
// walk does); walk's room is reused: a pass keeps one for every student.
template <typename Visit>
void WalkAnalysisHistory(RecordFile& extendFile, std::string_view history, ChainWalk& walk, const Visit& visit) {
  using chain_walk::kWidth;
  using chain_walk::SlotIsFree;
  using chain_walk::SlotIsLink;
  using chain_walk::SlotStop;
  DayOrderPassOver order;
  std::string read;
  chain_walk::Walk<false>(
      history, walk, chain_walk::FileRecords(extendFile, read), chain_walk::FileRecordCount(extendFile),
      [&](std::string_view slots, std::uint32_t recordNo) {
        const char* const begin = slots.data();
        const char* const end = begin + slots.size() / kWidth * kWidth;
        const auto slotOf = [begin](const char* at) { return static_cast<std::size_t>(at - begin) / kWidth + 1; };
        const char* at = begin;
        // An extension record's first entry decides it (History is never passed over).
        if (recordNo != 0 && at != end && !SlotIsFree(at) && !SlotIsLink(at)) {
          if (static_cast<unsigned char>(at[0]) < ' ') return SlotStop{SlotStop::Stopped, 1};  // an empty record
          if (order.PassesOver(HistoryEntry(std::string_view(at, kWidth)))) {
            // Its entries are not the report's; the walk goes on by its link.
            for (; at != end && !SlotIsFree(at); at += kWidth) {
              if (SlotIsLink(at)) return SlotStop{SlotStop::Link, slotOf(at)};
            }
            return SlotStop{};
          }
        }
        for (; at != end; at += kWidth) {
          if (SlotIsFree(at)) break;
          if (SlotIsLink(at)) return SlotStop{SlotStop::Link, slotOf(at)};
          switch (visit(HistoryEntry(std::string_view(at, kWidth)))) {
            case EntrySeen::PassedOver: break;
            case EntrySeen::Examined: order.Read(std::string_view(at + 6, 2)); break;
            case EntrySeen::EndsStudent: return SlotStop{SlotStop::Stopped, slotOf(at)};
          }
        }
        return SlotStop{};
      });
}

template <typename Visit>
ChainWalk WalkAnalysisHistory(RecordFile& extendFile, std::string_view history, const Visit& visit) {
  ChainWalk walk;
  WalkAnalysisHistory(extendFile, history, walk, visit);
  return walk;
}

}  // namespace kvt
