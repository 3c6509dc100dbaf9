#include "maintenance/repairs/ExtensionChains.h"

#include <algorithm>
#include <map>

#include "core/records/ChainCheck.h"
#include "core/records/HistoryChain.h"
#include "data/ExtensionRecord.h"
#include "data/HistoryEntry.h"
#include "maintenance/repairs/ExtensionLayouts.h"
#include "platform/fs/RecordImage.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr std::size_t kSlotWidth = HistoryEntry::kWidth;
constexpr std::size_t kComparedWidth = 2 * kSlotWidth;  // a repeat shows in the first two entries
constexpr const char* kUpperBound = "ZZ";

bool BeginsFree(std::string_view record) { return !record.empty() && record[0] == '/'; }

bool HasFreeSlot(std::string_view record) {
  for (std::size_t slot = 0; slot < kExtensionSlots; ++slot)
    if (record[slot * kSlotWidth] == '/') return true;
  return false;
}

void Shown(const std::function<void(std::uint32_t)>& f, std::uint32_t k) {
  if (f) f(k);
}

// How many links lead to each record of the file (a walk may go past the
// header's last record): from other records and from histories.
std::vector<std::uint32_t> LinksInto(const RecordImage& extend, std::uint32_t last, const ChainCheckStudents& students) {
  const std::uint32_t records = extend.Count();
  std::vector<std::uint32_t> in(std::size_t{records} + 1, 0);
  const auto count = [&](std::uint32_t target) {
    if (target >= 2 && target <= records) ++in[target];
  };
  for (std::uint32_t k = 2; k <= last; ++k) count(LinkTarget(extend.View(k)).value_or(0));
  for (std::uint32_t first : students.firstLinks) count(first);
  return in;
}

void Report(ChainCheckFindings& found, std::uint32_t at, const std::string& what) {
  if (found.damagedAt.insert(at).second) found.damaged.push_back("record " + std::to_string(at) + ": " + what);
}

// The records of the chain from start, start first, as the record layer
// walks it; a walk that ends on a damaged link is reported.
std::vector<std::uint32_t> ChainFrom(const RecordImage& extend, std::uint32_t start, ChainCheckFindings& found) {
  const std::string_view record = extend.View(start);
  const std::string slots(record.substr(0, WalkedExtensionWidth(record)));
  const ChainWalk walk = WalkHistoryChain(extend, slots, ChainVisitor{});
  std::vector<std::uint32_t> chain{start};
  for (std::uint32_t k : walk.records) {
    if (k == start) break;  // back at the start: the walk's own guard ends it next
    chain.push_back(k);
  }
  if (walk.Damaged()) {
    const std::uint32_t at = walk.endingPlace.recordNo == 0 ? start : walk.endingPlace.recordNo;
    Report(found, at, std::string(walk.endingLink.Text()) + " " + WhyChainEnded(walk.end));
  }
  return chain;
}

bool SharedRecord(const std::vector<std::uint32_t>& linksIn, std::uint32_t k, ChainCheckFindings& found) {
  if (linksIn[k] < 2) return false;
  Report(found, k, "more than one record links to it; left as it is");
  return true;
}

// The first student whose Name holds the name part, and whether the next
// student holds it too under another Name.
struct StudentOfPart {
  bool found = false;
  std::string name, neighbour;
};
StudentOfPart StudentHolding(const ChainCheckStudents& students, const std::string& part) {
  StudentOfPart out;
  const std::vector<std::string>& names = students.names;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (names[k].find(part) == std::string::npos) continue;
    out.found = true;
    out.name = names[k];
    if (k + 1 < names.size() && names[k + 1].find(part) != std::string::npos && names[k + 1] != names[k])
      out.neighbour = names[k + 1];
    break;
  }
  return out;
}

// The day code a walk bounds the next record by: that of the last dated
// entry before the link; nothing when none is dated.
std::optional<std::string> OldestDayBefore(std::string_view record, std::size_t linkSlot) {
  for (std::size_t slot = linkSlot - 1; slot >= 1; --slot) {
    const std::string code(record.substr((slot - 1) * kSlotWidth + 6, 2));
    if (IsDatedDayCode(code)) return code;
  }
  return std::nullopt;
}

// The walks of the passes that follow chains: one from each record, the
// last in use down to record 2, with the links into each record.
template <typename Walk>
void EachChain(const RecordImage& extend, const ChainCheckStudents& students, ChainCheckFindings& found,
               const ChainCheckShow& show, Walk walk) {
  const std::uint32_t last = LastRecordInUse(extend);
  const std::vector<std::uint32_t> linksIn = LinksInto(extend, last, students);
  for (std::uint32_t start = last; start >= 2; --start) {
    Shown(show.progress, last + 1 - start);
    walk(ChainFrom(extend, start, found), linksIn);
  }
}

}  // namespace

std::uint32_t LastRecordInUse(const RecordImage& extend) {
  const std::string header(extend.View(1));
  const std::string digits = Trim(header);
  std::uint64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    n = std::min<std::uint64_t>(n * 10 + static_cast<std::uint64_t>(c - '0'), extend.Count());
  }
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, extend.Count()));
}

void RelinkDroppedLinks(RecordImage& extend, const ChainCheckStudents& students, ChainCheckFindings& found,
                        const ChainCheckShow& show) {
  const std::uint32_t last = LastRecordInUse(extend);
  std::vector<std::uint32_t> linksIn = LinksInto(extend, last, students);
  // The records of each name part, lowest first, instead of a scan below each record.
  std::map<std::string, std::vector<std::uint32_t>> byPart;
  for (std::uint32_t k = 2; k <= last; ++k) {
    const std::string_view r = extend.View(k);
    if (!BeginsFree(r)) byPart[NamePart(r)].push_back(k);
  }
  for (std::uint32_t k = last; k >= 2; --k) {
    Shown(show.progress, last + 1 - k);
    const std::string record(extend.View(k));
    // Only a full record can have lost its link: a link lives in the last slot.
    if (BeginsFree(record) || LinkSlot(record) != 0 || HasFreeSlot(record)) continue;
    const std::string part = NamePart(record);
    if (Trim(part).empty()) continue;
    const std::string_view first = std::string_view(record).substr(0, kSlotWidth);
    const std::vector<std::uint32_t>& same = byPart[part];
    std::uint32_t older = 0;
    for (auto at = std::lower_bound(same.begin(), same.end(), k); at != same.begin();) {
      const std::uint32_t below = *--at;
      const std::string_view r = extend.View(below);
      if (BeginsFree(r) || NamePart(r) != part) continue;  // rewritten since
      if (r.substr(0, kSlotWidth) == first) {
        extend.Write(below, ClearedCopy(r, below));
        ++found.cleared;
        continue;
      }
      older = below;
      break;
    }
    // A record something links to already belongs to a chain: linking it
    // again would join two chains or close a loop.
    if (older == 0 || linksIn[older] > 0) continue;
    const StudentOfPart student = StudentHolding(students, part);
    if (!student.neighbour.empty()) {
      const std::string pair = student.name + " - " + student.neighbour;
      found.tooSimilar.push_back(pair);
      if (show.print) show.print("Names too similar to check:\r\n" + pair);
      continue;
    }
    extend.Write(k, RelinkedRecord(record, older));
    ++linksIn[older];
    ++found.relinked;
  }
}

void EmptyRecordsOutOfOrder(RecordImage& extend, const ChainCheckStudents& students, ChainCheckFindings& found,
                            const ChainCheckShow& show) {
  EachChain(extend, students, found, show, [&](const std::vector<std::uint32_t>& chain, const std::vector<std::uint32_t>& linksIn) {
    std::string bound = kUpperBound;
    for (std::uint32_t k : chain) {
      const std::string record(extend.View(k));
      const std::size_t slot = LinkSlot(record);
      // The chain's end, or a record emptied before: the walk ends there.
      if (slot <= 1) break;
      const std::string newest = record.substr(6, 2);
      if (!IsDatedDayCode(newest) || newest <= bound) {
        bound = OldestDayBefore(record, slot).value_or(bound);
        continue;
      }
      if (SharedRecord(linksIn, k, found)) break;
      extend.Write(k, EmptiedRecord(record));
      ++found.emptied;
    }
  });
}

void MarkRepeatedRecords(RecordImage& extend, const ChainCheckStudents& students, ChainCheckFindings& found,
                         const ChainCheckShow& show) {
  EachChain(extend, students, found, show, [&](const std::vector<std::uint32_t>& chain, const std::vector<std::uint32_t>& linksIn) {
    std::string previous;
    for (std::uint32_t k : chain) {
      std::string record(extend.View(k));
      const std::string_view opening = std::string_view(record).substr(0, kComparedWidth);
      // A record holding nothing repeats nothing.
      if (!previous.empty() && !BeginsFree(record) && previous.find(opening) != std::string::npos &&
          !SharedRecord(linksIn, k, found)) {
        if (show.caption) show.caption(NamePart(record));
        record = MarkedDuplicate(record);
        extend.Write(k, record);
        ++found.duplicates;
      }
      previous = record;
    }
  });
}

}  // namespace kvt
