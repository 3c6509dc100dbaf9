#pragma once
// The one history walk of the analysis reports: History from its first
// entry, then each linked extension record, on the chain walk (which never
// visits a record twice and stops at a damaged link). An extension record
// newer than the last entry the report examined is passed over by its own
// link, the rule the student reports keep too; an empty record (first byte
// below a blank) ends the student.

#include <cstdint>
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
// extend.dat.
// walk's room is reused: a pass keeps one for every student.
template <typename Visit>
void WalkAnalysisHistory(RecordFile& extendFile, std::string_view history, ChainWalk& walk, const Visit& visit) {
  DayOrderPassOver order;
  std::uint32_t inRecord = 0;  // History itself is never passed over
  bool passedOver = false;
  EachHistoryEntry(extendFile, history, walk, [&](const HistoryEntry& e, const EntryPlace& place) {
    if (place.recordNo != inRecord) {  // the first entry of an extension record
      inRecord = place.recordNo;
      if (static_cast<unsigned char>(e.Text()[0]) < ' ') return false;  // an empty record
      passedOver = order.PassesOver(e);
    }
    if (passedOver) return true;
    switch (visit(e)) {
      case EntrySeen::PassedOver: return true;
      case EntrySeen::Examined: order.Read(std::string_view(e.Text().data() + 6, 2)); return true;
      case EntrySeen::EndsStudent: return false;
    }
    return false;
  });
}

template <typename Visit>
ChainWalk WalkAnalysisHistory(RecordFile& extendFile, std::string_view history, const Visit& visit) {
  ChainWalk walk;
  WalkAnalysisHistory(extendFile, history, walk, visit);
  return walk;
}

}  // namespace kvt
