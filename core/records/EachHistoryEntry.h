#pragma once
// The chain walk of HistoryChain.h with the visitor called in place, for a
// pass over every student: a std::function call an entry costs more than
// the entry's own work. EachHistoryEntry sees the same entries in the same
// order and ends exactly as WalkHistoryChain (both are the one Walk below).
// It reads the linked records where the file (or its sweep) holds them, so
// its visitor must not write extend.dat; WalkHistoryChain copies each
// record for the visitors that do.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/HistoryChain.h"
#include "data/ExtensionRecord.h"
#include "data/HistoryEntry.h"
#include "data/StudentRecord.h"
#include "platform/fs/RecordFile.h"

namespace kvt {
namespace chain_walk {

inline constexpr std::size_t kWidth = HistoryEntry::kWidth;

// What a scan of one record's slots met first.
struct SlotStop {
  enum Kind { End, Stopped, Link } kind = End;
  std::size_t slot = 0;  // the link's slot, from 1
};

// The two tests a slot's first bytes answer, for every scan alike.
inline bool SlotIsFree(const char* slot) { return slot[0] == EntryKind::FreeEntry; }
inline bool SlotIsLink(const char* slot) {
  return slot[0] == EntryKind::ExtensionLink && std::memcmp(slot, "EXTE", 4) == 0;
}

// Why a walk ends at this link, or Complete when it goes on into the
// linked record.
template <typename RecordsInFile>
ChainEnd JudgeLink(const HistoryEntry& link, std::uint32_t recordNo, const std::vector<std::uint32_t>& walked,
                   RecordsInFile recordsInFile) {
  const auto n = link.LinkNumber();
  if (!n || *n == 1) return ChainEnd::BadLink;
  if (*n == 0) return ChainEnd::ZeroLink;
  if (*n == recordNo) return ChainEnd::SelfLink;
  if (std::find(walked.begin(), walked.end(), *n) != walked.end()) return ChainEnd::Cycle;
  if (*n > recordsInFile()) return ChainEnd::PastEnd;
  return ChainEnd::Complete;
}

// A history's own slots, the part of the field a walk reads.
inline std::string_view HistorySlots(std::string_view history) {
  return history.substr(0, std::min(history.size(), kHistorySlots * kWidth));
}

// Another chain's walk is reused: its room kept, its results not. A walk
// that ends in the history itself ends so.
inline void StartWalk(ChainWalk& walk) {
  walk.records.clear();
  walk.endingLink = HistoryEntry();
  walk.endingPlace = {};
  walk.end = ChainEnd::Complete;
}

// The one walk every entry point shares: scan(slots, recordNo) reads one
// record's slots up to the first free slot, link or stop; the links, the
// loops and the file's bounds are judged here only, so walks with and
// without a visitor can never end differently.
// recordAt(k) gives extension record k (from the file or a whole-file
// image); recordCount() the records there are.
template <bool kCopyRecords, typename RecordAt, typename RecordCount, typename Scan>
void Walk(std::string_view history, ChainWalk& walk, RecordAt recordAt, RecordCount recordCount, Scan scan) {
  StartWalk(walk);
  std::string_view slots = HistorySlots(history);
  // The extension record being walked, copied when a visitor may write the file.
  std::array<char, kRelinkedWidth> extension;
  std::uint32_t recordNo = 0;
  // Asked of the file at the first link only: most histories have none.
  std::optional<std::uint32_t> records;
  const auto recordsInFile = [&] {
    if (!records) records = recordCount();
    return *records;
  };

  for (;;) {
    const SlotStop stop = scan(slots, recordNo);
    if (stop.kind != SlotStop::Link) {
      walk.end = stop.kind == SlotStop::Stopped ? ChainEnd::StoppedByVisitor : ChainEnd::Complete;
      return;
    }
    const HistoryEntry link(slots.substr((stop.slot - 1) * kWidth, kWidth));
    walk.endingLink = link;
    walk.endingPlace = {recordNo, stop.slot};
    walk.end = JudgeLink(link, recordNo, walk.records, recordsInFile);
    if (walk.end != ChainEnd::Complete) return;
    recordNo = *link.LinkNumber();
    walk.records.push_back(recordNo);
    const std::string_view record = recordAt(recordNo);
    // A relinked full record holds its link in a fifteenth slot.
    const std::size_t width = WalkedExtensionWidth(record);
    const std::size_t kept = std::min(record.size(), width);
    if constexpr (kCopyRecords) {
      std::copy_n(record.begin(), kept, extension.begin());
      std::fill(extension.begin() + static_cast<std::ptrdiff_t>(kept),
                extension.begin() + static_cast<std::ptrdiff_t>(width), ' ');
      slots = std::string_view(extension.data(), width);
    } else {
      // Slots missing from a short record would read as blanks: neither
      // free nor a link, so the walk ends there all the same.
      slots = record.substr(0, kept);
    }
  }
}

// The scan of a walk with a visitor: every entry up to the first free slot
// or link is handed over; visit returns false to stop.
template <typename Visit>
auto VisitingScan(Visit& visit) {
  return [&visit](std::string_view slots, std::uint32_t recordNo) {
    const char* const begin = slots.data();
    const char* const end = begin + slots.size() / kWidth * kWidth;
    for (const char* at = begin; at != end; at += kWidth) {
      if (SlotIsFree(at)) break;
      const std::size_t slot = static_cast<std::size_t>(at - begin) / kWidth + 1;
      if (SlotIsLink(at)) return SlotStop{SlotStop::Link, slot};
      if (!visit(HistoryEntry(std::string_view(at, kWidth)), EntryPlace{recordNo, slot})) {
        return SlotStop{SlotStop::Stopped, slot};
      }
    }
    return SlotStop{};
  };
}

inline auto FileRecords(RecordFile& extendFile, std::string& read) {
  return [&extendFile, &read](std::uint32_t k) { return extendFile.View(k, read); };
}
inline auto FileRecordCount(RecordFile& extendFile) {
  return [&extendFile] { return extendFile.IsOpen() ? extendFile.RecordCount() : 0; };
}

}  // namespace chain_walk

// visit(const HistoryEntry&, const EntryPlace&) returns false to stop the
// walk. walk's room is reused: a pass keeps one for every student.
template <typename Visit>
void EachHistoryEntry(RecordFile& extendFile, std::string_view history, ChainWalk& walk, Visit&& visit) {
  std::string read;
  chain_walk::Walk<false>(history, walk, chain_walk::FileRecords(extendFile, read),
                          chain_walk::FileRecordCount(extendFile), chain_walk::VisitingScan(visit));
}

template <typename Visit>
ChainWalk EachHistoryEntry(RecordFile& extendFile, std::string_view history, Visit&& visit) {
  ChainWalk walk;
  EachHistoryEntry(extendFile, history, walk, visit);
  return walk;
}

}  // namespace kvt
