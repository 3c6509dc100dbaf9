/*
 * Applies the reports' skipping and stopping rules around a visitor while the chain walk supplies
 * the entries.
 */
#include "analysis/HistoryWalk.h"

#include "core/records/DayOrderPassOver.h"

namespace kvt {

ChainWalk WalkAnalysisHistory(RecordFile& extendFile, std::string_view history, const AnalysisVisitor& visit) {
  DayOrderPassOver order;
  std::uint32_t inRecord = 0;
  return WalkHistoryChain(extendFile, history, [&](const HistoryEntry& e, const EntryPlace& place) {
    // Only a record's first entry is tested for emptiness; History counts as record 0 and is not
    // tested.
    if (place.recordNo != inRecord) {
      inRecord = place.recordNo;
      if (static_cast<unsigned char>(e.Text()[0]) < ' ') return false;  // an empty record
    }
    if (order.PassedOver(e, place)) return true;
    switch (visit(e)) {
      case EntrySeen::PassedOver: return true;
      case EntrySeen::Examined: order.Read(e.Text().substr(6, 2)); return true;
      case EntrySeen::EndsStudent: return false;
    }
    return false;
  });
}

}  // namespace kvt
