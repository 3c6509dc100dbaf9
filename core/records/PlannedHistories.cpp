#include "core/records/PlannedHistories.h"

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

// The entry into slot 1 of a history of free room, the oldest slot pushed
// out, as SetHistory(entry + history) does; an entry of eight characters
// (every one) in place.
void PushEntry(std::string& history, std::string_view entry) {
  constexpr std::size_t w = HistoryEntry::kWidth;
  if (entry.size() == w) {
    std::char_traits<char>::move(history.data() + w, history.data(), history.size() - w);
    std::char_traits<char>::copy(history.data(), entry.data(), w);
    return;
  }
  std::string pushed(entry);
  pushed.append(history, 0, history.size() - w);
  pushed.resize(history.size(), '/');
  history = std::move(pushed);
}

bool LastSlotFree(std::string_view history) { return history[history.size() - HistoryEntry::kWidth] == kFreeSlot[0]; }

}  // namespace

bool PlannedHistories::Build(std::uint32_t k, const std::vector<std::string>& entries) {
  StudentRecord& r = Record(k);
  // One history worked on a student, written back into the record when
  // an extension needs the record and at the end.
  history_.assign(r.HistoryView());
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    if (!LastSlotFree(history_)) {
      r.SetHistory(history_);
      if (!Extend(r)) return false;
      history_.assign(r.HistoryView());
    }
    PushEntry(history_, *e);
  }
  r.SetHistory(history_);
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

// ExtendHistory on the copy: the oldest slots into a new record.
bool PlannedHistories::Extend(StudentRecord& r) {
  const std::uint64_t n = next_ + extensions_.size();
  if (n > kMaxExtensionRecord) return false;
  const std::string history = r.History();
  const std::size_t kept = kSlotsKeptByExtension * HistoryEntry::kWidth;
  extensions_.push_back(ExtensionRecord::Make(std::string_view(history).substr(kept), r.Name()).Bytes());
  r.SetHistory(history.substr(0, kept).append(HistoryEntry::Link(static_cast<std::uint32_t>(n)).Text()));
  return true;
}

}  // namespace kvt
