#include "core/records/PlannedHistories.h"

#include <algorithm>
#include <cstring>

#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "data/ExtensionRecord.h"
#include "state/ProgramState.h"

namespace kvt {

namespace {

// The history field: every slot of a student record.
constexpr std::size_t kPlannedHistoryBytes = kHistorySlots * HistoryEntry::kWidth;
constexpr std::size_t kHistoryAt = StudentField::History.offset;

char* HistoryOf(std::string& record) { return record.data() + kHistoryAt; }

// The entry into slot 1 of a history of free room, the oldest slot pushed
// out, as SetHistory(entry + history) does.
void PushEntry(std::string& history, std::string_view entry) {
  std::string pushed(entry);
  pushed.append(history, 0, history.size() - HistoryEntry::kWidth);
  pushed.resize(history.size(), '/');
  history = std::move(pushed);
}

bool LastSlotFree(std::string_view history) { return history[history.size() - HistoryEntry::kWidth] == kFreeSlot[0]; }

// The slots at the end that each begin as a free slot: that many entries
// go in, one by one, before the last slot holds one.
std::size_t FreeAtEnd(const char* history) {
  std::size_t n = 0;
  while (n < kHistorySlots && history[kPlannedHistoryBytes - (n + 1) * HistoryEntry::kWidth] == kFreeSlot[0]) ++n;
  return n;
}

}  // namespace

PlannedHistories::PlannedHistories(ProgramState& s, bool clear)
    : s_(s), clear_(clear), next_(clear ? 2 : NextExtensionRecordNo(s)) {
  if (!clear) return;
  const std::uint32_t j = s.core.StudentCount;
  std::string scratch;
  for (std::uint32_t k = 1; k <= j; ++k) {
    std::string r(s.core.studentFile.View(k, scratch));
    std::fill_n(HistoryOf(r), kPlannedHistoryBytes, '/');
    r.replace(StudentField::DataSince.offset, StudentField::DataSince.width, "AB");
    records_.emplace_hint(records_.end(), k, std::move(r));
  }
}

bool PlannedHistories::Build(std::uint32_t k, const std::vector<std::string>& entries) {
  std::string run;
  for (const std::string& e : entries) {
    if (e.size() != HistoryEntry::kWidth) return BuildByPushes(Record(k), entries);
    run += e;
  }
  return Build(k, run);
}

bool PlannedHistories::Build(std::uint32_t k, std::string_view run) {
  std::string& r = Record(k);
  char* history = HistoryOf(r);
  // The pushes, newest last, laid out in one go for each stretch of free
  // slots at the end: the last m entries pushed one by one leave them in
  // file order above the history moved down m slots.
  for (std::size_t left = run.size() / HistoryEntry::kWidth; left > 0;) {
    const std::size_t free = FreeAtEnd(history);
    if (free == 0) {
      if (!Extend(r, history)) return false;
      continue;
    }
    const std::size_t m = std::min(free, left);
    std::char_traits<char>::move(history + m * HistoryEntry::kWidth, history,
                                 kPlannedHistoryBytes - m * HistoryEntry::kWidth);
    run.copy(history, m * HistoryEntry::kWidth, (left - m) * HistoryEntry::kWidth);
    left -= m;
  }
  return true;
}

// An entry of another width moves the slots after it: pushed one at a time.
bool PlannedHistories::BuildByPushes(std::string& record, const std::vector<std::string>& entries) {
  std::string history(record, kHistoryAt, kPlannedHistoryBytes);
  bool fits = true;
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    if (!LastSlotFree(history) && !Extend(record, history.data())) {
      fits = false;
      break;
    }
    PushEntry(history, *e);
  }
  record.replace(kHistoryAt, kPlannedHistoryBytes, history);
  return fits;
}

std::vector<RecordChange> PlannedHistories::Changes() && {
  const std::size_t added = extensions_.size() / ExtensionRecord::kLength;
  std::vector<RecordChange> out;
  out.reserve(records_.size() + added + 1);
  for (auto& [k, r] : records_) out.push_back({false, k, std::move(r)});
  for (std::size_t i = 0; i < added; ++i)
    out.push_back({true, next_ + static_cast<std::uint32_t>(i), extensions_.substr(i * ExtensionRecord::kLength, ExtensionRecord::kLength)});
  if (clear_ || added > 0) out.push_back({true, 1, ExtensionHeaderBytes(next_ + static_cast<std::uint32_t>(added) - 1)});
  return out;
}

std::string& PlannedHistories::Record(std::uint32_t k) {
  auto at = records_.find(k);
  if (at == records_.end()) at = records_.emplace(k, s_.core.studentFile.Read(k)).first;
  return at->second;
}

// ExtendHistory on the history being built: the oldest slots into a new
// record (the slots, "/", the name's first characters, CR LF), the kept
// ones and the link to it left.
bool PlannedHistories::Extend(const std::string& record, char* history) {
  const std::uint64_t n = next_ + extensions_.size() / ExtensionRecord::kLength;
  if (n > kMaxExtensionRecord) return false;
  const std::size_t kept = kSlotsKeptByExtension * HistoryEntry::kWidth;
  static_assert(kPlannedHistoryBytes - kSlotsKeptByExtension * HistoryEntry::kWidth ==
                kExtensionSlots * HistoryEntry::kWidth);
  static_assert(kExtensionSlots * HistoryEntry::kWidth + 1 + ExtensionRecord::kNameCopyWidth + 2 == ExtensionRecord::kLength);
  extensions_.append(history + kept, kPlannedHistoryBytes - kept)
      .append(1, '/')
      .append(record, StudentField::Name.offset, ExtensionRecord::kNameCopyWidth)
      .append("\r\n");
  HistoryEntry::Link(static_cast<std::uint32_t>(n)).Text().copy(history + kept, HistoryEntry::kWidth);
  std::fill(history + kept + HistoryEntry::kWidth, history + kPlannedHistoryBytes, '/');
  return true;
}

}  // namespace kvt
