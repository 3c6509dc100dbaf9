#include "core/records/PlannedHistories.h"

#include <algorithm>
#include <string_view>

#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "data/ExtensionRecord.h"
#include "state/ProgramState.h"

namespace kvt {
PlannedHistories::PlannedHistories(ProgramState& s, bool clear)
    : s_(s), clear_(clear), next_(clear ? 2 : NextExtensionRecordNo(s)) {
  if (!clear) return;
  for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
    StudentRecord r(s.core.studentFile.Read(k));
    r.SetHistory("");
    r.SetDataSince("AB");
    records_.emplace(k, r);
  }
}

namespace {

// The history field: every slot of a student record.
constexpr std::size_t kPlannedHistoryBytes = kHistorySlots * HistoryEntry::kWidth;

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

bool PlannedHistories::Build(std::uint32_t k, const std::vector<std::string>& entries) {
  StudentRecord& r = Record(k);
  for (const std::string& e : entries)
    if (e.size() != HistoryEntry::kWidth) return BuildByPushes(r, entries);
  // The pushes, newest last, laid out in one go for each stretch of free
  // slots at the end: the last m entries pushed one by one leave them in
  // file order above the history moved down m slots.
  char history[kPlannedHistoryBytes];
  r.HistoryView().copy(history, kPlannedHistoryBytes);
  for (std::size_t left = entries.size(); left > 0;) {
    const std::size_t free = FreeAtEnd(history);
    if (free == 0) {
      if (!Extend(r, history)) {
        r.SetHistory(std::string_view(history, kPlannedHistoryBytes));
        return false;
      }
      continue;
    }
    const std::size_t m = std::min(free, left);
    std::char_traits<char>::move(history + m * HistoryEntry::kWidth, history,
                                 kPlannedHistoryBytes - m * HistoryEntry::kWidth);
    for (std::size_t i = 0; i < m; ++i)
      entries[left - m + i].copy(history + i * HistoryEntry::kWidth, HistoryEntry::kWidth);
    left -= m;
  }
  r.SetHistory(std::string_view(history, kPlannedHistoryBytes));
  return true;
}

// An entry of another width moves the slots after it: pushed one at a time.
bool PlannedHistories::BuildByPushes(StudentRecord& r, const std::vector<std::string>& entries) {
  std::string history(r.HistoryView());
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    if (!LastSlotFree(history)) {
      if (!Extend(r, history.data())) {
        r.SetHistory(history);
        return false;
      }
    }
    PushEntry(history, *e);
  }
  r.SetHistory(history);
  return true;
}

std::vector<RecordChange> PlannedHistories::Changes() const {
  std::vector<RecordChange> out;
  for (const auto& [k, r] : records_) out.push_back({false, k, r.Bytes()});
  std::uint32_t n = next_;
  for (const std::string& bytes : extensions_) out.push_back({true, n++, bytes});
  if (clear_ || !extensions_.empty()) out.push_back({true, 1, ExtensionHeaderBytes(n - 1)});
  return out;
}

StudentRecord& PlannedHistories::Record(std::uint32_t k) {
  auto at = records_.find(k);
  if (at == records_.end()) at = records_.emplace(k, StudentRecord(s_.core.studentFile.Read(k))).first;
  return at->second;
}

// ExtendHistory on the history being built: the oldest slots into a new
// record, the kept ones and the link to it left.
bool PlannedHistories::Extend(const StudentRecord& r, char* history) {
  const std::uint64_t n = next_ + extensions_.size();
  if (n > kMaxExtensionRecord) return false;
  const std::size_t kept = kSlotsKeptByExtension * HistoryEntry::kWidth;
  extensions_.push_back(
      ExtensionRecord::Make(std::string_view(history + kept, kPlannedHistoryBytes - kept), r.Name()).Bytes());
  HistoryEntry::Link(static_cast<std::uint32_t>(n)).Text().copy(history + kept, HistoryEntry::kWidth);
  std::fill(history + kept + HistoryEntry::kWidth, history + kPlannedHistoryBytes, '/');
  return true;
}

}  // namespace kvt
