#pragma once
// An extension record whose newest entry is later than the last entry read
// holds no part of this history (a link left over from an earlier re-sort):
// a walk passes it over and goes on by its own link. Every reader that
// lists or counts a history in date order follows this one rule.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/HistoryChain.h"

namespace kvt {

class DayOrderPassOver {
 public:
  // True when the entry lies in a record that is passed over. Call it for
  // every entry the walk visits, in order.
  bool PassedOver(const HistoryEntry& entry, const EntryPlace& place) {
    if (place.recordNo != inRecord_) {
      inRecord_ = place.recordNo;
      passedOver_ = !lastDay_.empty() && entry.DayCode() > lastDay_ ? place.recordNo : 0;
    }
    return passedOver_ != 0 && place.recordNo == passedOver_;
  }
  // The day code of the last entry read, as the reader counts reading.
  // Before any, no record is passed over.
  void Read(std::string_view dayCode) { lastDay_ = dayCode; }

 private:
  std::string lastDay_;
  std::uint32_t inRecord_ = 0;
  std::uint32_t passedOver_ = 0;
};

}  // namespace kvt
