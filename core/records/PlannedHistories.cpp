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

bool PlannedHistories::Build(std::uint32_t k, const std::vector<std::string>& entries) {
  StudentRecord& r = Record(k);
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    if (!r.HistoryHasRoom() && !Extend(r)) return false;
    const std::string history = r.History();
    r.SetHistory(*e + history.substr(0, history.size() - HistoryEntry::kWidth));
  }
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
