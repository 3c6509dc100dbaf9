#include "core/records/HistoryChain.h"

#include <string>
#include <string_view>

#include "core/records/EachHistoryEntry.h"
#include "data/StudentRecord.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/RecordImage.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

using chain_walk::FileRecordCount;
using chain_walk::FileRecords;
using chain_walk::HistorySlots;
using chain_walk::kWidth;
using chain_walk::SlotIsFree;
using chain_walk::SlotIsLink;
using chain_walk::SlotStop;
using chain_walk::StartWalk;
using chain_walk::Walk;

// The type-erased visitor through the one scan; an empty one walks the links.
template <typename RecordAt, typename RecordCount>
void WalkVisited(std::string_view history, ChainWalk& walk, RecordAt recordAt, RecordCount recordCount,
                 const ChainVisitor& visit) {
  if (visit) {
    Walk<true>(history, walk, recordAt, recordCount, chain_walk::VisitingScan(visit));
  } else {
    const auto every = [](const HistoryEntry&, const EntryPlace&) { return true; };
    Walk<true>(history, walk, recordAt, recordCount, chain_walk::VisitingScan(every));
  }
}

}  // namespace

ChainWalk WalkHistoryChain(RecordFile& extendFile, std::string_view history, const ChainVisitor& visit) {
  ChainWalk walk;
  std::string read;
  WalkVisited(history, walk, FileRecords(extendFile, read), FileRecordCount(extendFile), visit);
  return walk;
}

ChainWalk WalkHistoryChain(const RecordImage& extend, std::string_view history, const ChainVisitor& visit) {
  ChainWalk walk;
  WalkVisited(
      history, walk, [&](std::uint32_t k) { return extend.View(k); }, [&] { return extend.Count(); }, visit);
  return walk;
}

ChainWalk WalkHistoryChain(ProgramState& s, const StudentRecord& record, const ChainVisitor& visit) {
  return WalkHistoryChain(s.core.extendFile, record.HistoryView(), visit);
}

namespace {

// A record's slots up to the first free one or link. Most slots are
// entries: only a first byte of '/' or 'E' needs a look.
SlotStop LinkScan(std::string_view slots) {
  const char* const begin = slots.data();
  const char* const end = begin + slots.size() / kWidth * kWidth;
  for (const char* slot = begin; slot != end; slot += kWidth) {
    if (*slot != EntryKind::FreeEntry && *slot != EntryKind::ExtensionLink) continue;
    if (SlotIsFree(slot)) break;
    if (SlotIsLink(slot)) return SlotStop{SlotStop::Link, static_cast<std::size_t>(slot - begin) / kWidth + 1};
  }
  return SlotStop{};
}

// The walk itself, for a history that links on: kept out of line so a
// history that links nowhere costs its scan only.
[[gnu::noinline]] void WalkLinkedHistory(RecordFile& extendFile, std::string_view history, ChainWalk& walk) {
  std::string read;
  // A sweep's copy is read in place as View reads it, without View's checks
  // of the handle a link (the check of every chain follows thousands).
  const auto recordAt = [&extendFile, &read](std::uint32_t k) {
    const std::size_t n = extendFile.RecordLength(), at = std::size_t{k - 1} * n;
    if (const std::string* swept = extendFile.SweptBytes(); swept && k != 0 && at + n <= swept->size()) {
      return std::string_view(*swept).substr(at, n);
    }
    return extendFile.View(k, read);
  };
  Walk<false>(history, walk, recordAt, FileRecordCount(extendFile),
              [](std::string_view slots, std::uint32_t) { return LinkScan(slots); });
}

}  // namespace

void WalkHistoryLinks(RecordFile& extendFile, std::string_view history, ChainWalk& walk) {
  // Most histories link to no record: their walk ends at the history's own
  // scan, as Walk ends it there.
  if (LinkScan(HistorySlots(history)).kind == SlotStop::End) return StartWalk(walk);
  WalkLinkedHistory(extendFile, history, walk);
}

ChainWalk WalkHistoryLinks(RecordFile& extendFile, std::string_view history) {
  ChainWalk walk;
  WalkHistoryLinks(extendFile, history, walk);
  return walk;
}

}  // namespace kvt
