#include "core/records/HistoryChain.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/ExtensionRecord.h"
#include "data/StudentRecord.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/RecordImage.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

// recordAt(k) gives extension record k; recordCount() the records there are.
template <typename RecordAt, typename RecordCount>
ChainWalk Walk(std::string_view history, const ChainVisitor& visit, RecordAt recordAt, RecordCount recordCount) {
  ChainWalk walk;
  std::string_view slots = history.substr(0, std::min(history.size(), kHistorySlots * HistoryEntry::kWidth));
  // The extension record being walked, copied: a visitor may write the file.
  std::array<char, kRelinkedWidth> extension{};
  std::uint32_t recordNo = 0;
  // Asked of the file at the first link only: most histories have none.
  std::optional<std::uint32_t> records;
  const auto recordsInFile = [&] {
    if (!records) records = recordCount();
    return *records;
  };

  for (;;) {
    std::uint32_t link = 0;  // the record to go on in, 0 = none
    walk.end = ChainEnd::Complete;
    const std::size_t count = slots.size() / HistoryEntry::kWidth;
    for (std::size_t slot = 1; slot <= count; ++slot) {
      const std::size_t at = (slot - 1) * HistoryEntry::kWidth;
      const HistoryEntry entry(slots.substr(at, HistoryEntry::kWidth));
      if (entry.IsFree()) break;
      if (entry.IsExtensionLink()) {
        walk.endingLink = entry;
        walk.endingPlace = {recordNo, slot};
        const auto n = entry.LinkNumber();
        if (!n || *n == 1) {
          walk.end = ChainEnd::BadLink;
        } else if (*n == 0) {
          walk.end = ChainEnd::ZeroLink;
        } else if (*n == recordNo) {
          walk.end = ChainEnd::SelfLink;
        } else if (std::find(walk.records.begin(), walk.records.end(), *n) != walk.records.end()) {
          walk.end = ChainEnd::Cycle;
        } else if (*n > recordsInFile()) {
          walk.end = ChainEnd::PastEnd;
        } else {
          link = *n;
        }
        break;
      }
      if (visit && !visit(entry, EntryPlace{recordNo, slot})) {
        walk.end = ChainEnd::StoppedByVisitor;
        break;
      }
    }
    if (link == 0) return walk;
    recordNo = link;
    walk.records.push_back(recordNo);
    const std::string_view record = recordAt(recordNo);
    const std::size_t width = WalkedExtensionWidth(record);
    const std::size_t kept = std::min(record.size(), width);
    std::copy_n(record.begin(), kept, extension.begin());
    std::fill(extension.begin() + static_cast<std::ptrdiff_t>(kept), extension.begin() + static_cast<std::ptrdiff_t>(width), ' ');
    slots = std::string_view(extension.data(), width);
  }
}

}  // namespace

ChainWalk WalkHistoryChain(RecordFile& extendFile, std::string_view history, const ChainVisitor& visit) {
  std::string read;
  return Walk(
      history, visit, [&](std::uint32_t k) { return extendFile.View(k, read); },
      [&] { return extendFile.IsOpen() ? extendFile.RecordCount() : 0; });
}

ChainWalk WalkHistoryChain(const RecordImage& extend, std::string_view history, const ChainVisitor& visit) {
  return Walk(
      history, visit, [&](std::uint32_t k) { return extend.View(k); }, [&] { return extend.Count(); });
}

ChainWalk WalkHistoryChain(ProgramState& s, const StudentRecord& record, const ChainVisitor& visit) {
  return WalkHistoryChain(s.core.extendFile, record.HistoryView(), visit);
}

}  // namespace kvt

