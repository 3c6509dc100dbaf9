#pragma once
// An extension record whose newest entry is later than the last entry read
// holds no part of this history (a link left over from an earlier re-sort):
// a walk passes it over and goes on by its own link. Every reader that
// lists or counts a history in date order follows this one rule.

#include <array>
#include <cstddef>
#include <cstdint>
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
      passedOver_ = PassesOver(entry) ? place.recordNo : 0;
    }
    return passedOver_ != 0 && place.recordNo == passedOver_;
  }
  // The same asked once a record, by a walk that tells its records apart
  // itself: whether the extension record whose first entry this is is
  // passed over.
  bool PassesOver(const HistoryEntry& first) const {
    return lastSize_ != 0 && std::string_view(first.Text().data() + 6, 2) > LastDay();
  }
  // The day code of the last entry read, as the reader counts reading.
  // Before any, no record is passed over.
  void Read(std::string_view dayCode) {
    // A day code is two characters: kept in place, no string a read.
    lastSize_ = dayCode.copy(lastDay_.data(), lastDay_.size());
  }

 private:
  std::string_view LastDay() const { return std::string_view(lastDay_.data(), lastSize_); }

  std::array<char, 2> lastDay_{};
  std::size_t lastSize_ = 0;
  std::uint32_t inRecord_ = 0;
  std::uint32_t passedOver_ = 0;
};

}  // namespace kvt
