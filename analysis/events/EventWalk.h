#pragma once
// The history walk of the event count, which visits every entry of the
// chosen students: the chain walk finds the links (and how the chain ends)
// without a visitor, then the entries are read in place, record by record,
// under WalkAnalysisHistory's rules (an empty extension record ends the
// student; one newer than the last examined entry is passed over). No call
// through a std::function and no copy of a record an entry.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "analysis/HistoryWalk.h"
#include "core/records/HistoryChain.h"
#include "data/ExtensionRecord.h"
#include "data/HistoryEntry.h"
#include "platform/fs/RecordFile.h"

namespace kvt {

// Record k of a file held whole by a sweep (swept, when not null), else
// read through the file.
inline std::string_view RecordIn(const std::string* swept, RecordFile& file, std::uint32_t k, std::string& read) {
  const std::size_t length = file.RecordLength();
  if (swept && k != 0 && (k - 1) < swept->size() / length) return std::string_view(*swept).substr((k - 1) * length, length);
  return file.View(k, read);
}

// visit(entry's eight bytes) answers as WalkAnalysisHistory's visitor does.
// True when the walk was ended by that rule or the visitor: then the
// chain's end found in walk counts for nothing (the walk with a visitor
// would not have reached it). walk and read are the caller's, their room
// kept from student to student; swept is extendFile's SweptBytes().
template <typename Visit>
bool WalkEventHistory(RecordFile& extendFile, const std::string* swept, std::string_view history, ChainWalk& walk,
                      std::string& read, const Visit& visit) {
  constexpr std::size_t kWidth = HistoryEntry::kWidth;
  WalkHistoryLinks(extendFile, history, walk);
  std::string_view slots = history.substr(0, std::min(history.size(), kHistorySlots * kWidth));
  std::array<char, kRelinkedWidth> padded;
  DayOrderPassOver order;
  for (std::size_t r = 0;; ++r) {
    const std::uint32_t recordNo = r == 0 ? 0 : walk.records[r - 1];
    const char* const begin = slots.data();
    const char* const end = begin + slots.size() / kWidth * kWidth;
    bool linked = false, passedOver = false;
    for (const char* at = begin; at != end; at += kWidth) {
      if (at[0] == EntryKind::FreeEntry) break;
      if (at[0] == EntryKind::ExtensionLink && std::memcmp(at, "EXTE", 4) == 0) {
        linked = true;
        break;
      }
      if (at == begin && recordNo != 0) {
        if (static_cast<unsigned char>(at[0]) < ' ') return true;  // an empty record
        // The rule is decided by a record's first entry.
        passedOver = order.PassedOver(HistoryEntry(std::string_view(at, kWidth)), EntryPlace{recordNo, 1});
      }
      if (passedOver) continue;
      switch (visit(at)) {
        case EntrySeen::PassedOver: break;
        case EntrySeen::Examined: order.Read(std::string_view(at + 6, 2)); break;
        case EntrySeen::EndsStudent: return true;
      }
    }
    // A link the chain walk did not follow is where it ended.
    if (!linked || r >= walk.records.size()) return false;
    const std::string_view record = RecordIn(swept, extendFile, walk.records[r], read);
    const std::size_t width = WalkedExtensionWidth(record);
    if (record.size() >= width) {
      slots = record.substr(0, width);
    } else {
      // Slots missing from a short record read as blanks, as the chain walk reads them.
      std::copy(record.begin(), record.end(), padded.begin());
      std::fill(padded.begin() + static_cast<std::ptrdiff_t>(record.size()),
                padded.begin() + static_cast<std::ptrdiff_t>(width), ' ');
      slots = std::string_view(padded.data(), width);
    }
  }
}

}  // namespace kvt
