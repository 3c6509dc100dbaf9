#include "core/standing/SynchDates.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/records/StudentFile.h"
#include "core/records/ChainDamage.h"
#include "core/records/DataLog.h"
#include "core/records/HistoryChain.h"
#include "core/records/RecordsTogether.h"
#include "platform/fs/PrintZones.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr std::string_view kDroppedKinds = "WwXxYyZzVv";
constexpr std::size_t kFirstRecordEntries = kExtensionSlots;       // no link of its own
constexpr std::size_t kLaterRecordEntries = kExtensionSlots - 1;   // the last slot links on

// One run of same-day entries, as a line of the sorted work list: the
// day code, the group letter, the run's entries joined by ">>>".
struct DayRun {
  std::size_t begin = 0, end = 0;  // the run's entries in the walk's order
  char group = 'x';
};

class RunLines {
 public:
  explicit RunLines(const std::vector<HistoryEntry>& events) : events_(events) {}

  std::size_t Length(const DayRun& r) const { return 3 + (r.end - r.begin) * 11 - 3; }
  char At(const DayRun& r, std::size_t i) const {
    if (i < 2) return events_[r.begin].Text()[6 + i];
    if (i == 2) return r.group;
    i -= 3;  // each entry, then ">>>" before the next
    const std::size_t at = i % 11;
    return at < HistoryEntry::kWidth ? events_[r.begin + i / 11].Text()[at] : '>';
  }
  // The list's case-insensitive text order.
  bool Less(const DayRun& a, const DayRun& b) const {
    const std::size_t la = Length(a), lb = Length(b);
    for (std::size_t i = 0; i < la && i < lb; ++i) {
      const char x = AsciiLower(At(a, i)), y = AsciiLower(At(b, i));
      if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return la < lb;
  }

 private:
  const std::vector<HistoryEntry>& events_;
};

std::vector<DayRun> GroupRuns(const std::vector<HistoryEntry>& events) {
  std::vector<DayRun> runs;
  for (std::size_t i = 0; i < events.size();) {
    const std::string_view day = std::string_view(events[i].Text()).substr(6, 2);
    std::size_t end = i + 1;
    while (end < events.size() && std::string_view(events[end].Text()).substr(6, 2) == day) ++end;
    runs.push_back({i, end, end - i > 1 ? 'a' : (runs.empty() ? 'z' : 'x')});
    i = end;
  }
  return runs;
}

// Newest day first; within a day the single newest entry, the other
// single entries, then the runs, each in descending text order.
std::vector<HistoryEntry> InDateOrder(const std::vector<HistoryEntry>& events) {
  std::vector<DayRun> runs = GroupRuns(events);
  const RunLines lines(events);
  // Neighbouring runs differ in their day, so runs already in falling
  // order come out as they are.
  bool falling = true;
  for (std::size_t i = 1; i < runs.size() && falling; ++i) falling = lines.Less(runs[i], runs[i - 1]);
  if (falling) return events;
  std::stable_sort(runs.begin(), runs.end(), [&lines](const DayRun& a, const DayRun& b) { return lines.Less(a, b); });
  std::vector<HistoryEntry> ordered;
  ordered.reserve(events.size());
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    ordered.insert(ordered.end(), events.begin() + static_cast<std::ptrdiff_t>(it->begin),
                   events.begin() + static_cast<std::ptrdiff_t>(it->end));
  }
  return ordered;
}

[[noreturn]] void DamagedRecordEnds(ProgramState& s, const StudentRecord& r, std::uint32_t recordNo) {
  const std::string name = r.Name();
  WriteDataLog(s, "Found in SynchDates");
  WriteDataLogContinuation(s, "GetModuleHandleA Succeeded");
  WriteDataLogContinuation(s, name);
  WriteDataLogContinuation(s, "Extension Number =" + Str(recordNo));
  AppendDataLogLine(s, std::string(40, '='));
  Tell(s,
             "An error has been found in the record of " + name + "\r\n" +
                 "Please email the files 'extend.dat, 'maindata.dat' and 'Log.dat' to " +
                 s.install.supportAddress + " ASAP.",
             ui::MsgIcon::Critical, "Extend.dat Error");
  EndProgram("Extend.dat Error");
}

std::string Join(const std::vector<HistoryEntry>& entries, std::size_t from, std::size_t to) {
  std::string text;
  text.reserve((to - from) * HistoryEntry::kWidth);
  for (std::size_t i = from; i < to; ++i) text += entries[i].Text();
  return text;
}

// Nothing for a record without a number or while the buffer is read-only.
bool WriteWhenChanged(ProgramState& s, const StudentRecord& r, std::uint32_t recordNo) {
  CoreState& c = s.core;
  if (recordNo == 0 || c.RecordBufferReadOnly) return false;
  if (!c.studentFile.Holds(recordNo, r.Bytes())) c.studentFile.Write(recordNo, r.Bytes());
  return true;
}

// The sort of a history: r takes its new History; the extension records
// are only listed.
struct ChainSort {
  bool reported = false;  // a damaged chain, told: r as it was
  bool emptied = false;   // no entry left: History cleared, the extension records as they were
  bool linked = false;    // the history went on into extension records
  std::vector<RecordChange> extensions;  // those whose bytes change
};

ChainSort SortChain(ProgramState& s, StudentRecord& r) {
  CoreState& c = s.core;
  const bool dropRestarts = c.DropRestartEntries;
  std::vector<HistoryEntry> events;
  const ChainWalk walk = WalkHistoryChain(s, r, [&](const HistoryEntry& e, const EntryPlace&) {
    const char kind = e.Kind();
    if (static_cast<unsigned char>(kind) <= ' ') return false;  // an empty slot
    if (kDroppedKinds.find(kind) != std::string_view::npos) return true;
    if (dropRestarts && kind == EntryKind::RestartEntry) return true;
    events.push_back(e);
    return true;
  });
  ChainSort sort;
  sort.linked = !walk.records.empty();

  // Each linked record is read once: for the damage test and to write
  // only what changes.
  std::map<std::uint32_t, std::string> oldRecords;
  for (const std::uint32_t n : walk.records) {
    std::string bytes = c.extendFile.Read(n);
    if (bytes.find("GetModul") != std::string::npos) DamagedRecordEnds(s, r, n);
    oldRecords.emplace(n, std::move(bytes));
  }
  // A self-link or a loop ends the walk and the rebuild repairs it; other
  // damage hides entries that a rebuild would lose.
  if (walk.Damaged() && walk.end != ChainEnd::SelfLink && walk.end != ChainEnd::Cycle) {
    ReportDamagedChain(s, r, walk, "SynchDates");
    sort.reported = true;
    return sort;
  }

  if (events.empty()) {
    r.SetHistory("");
    sort.emptied = true;
    return sort;
  }

  // The walk ends at a full record without a link, so the entries found
  // always fit the records they came from: History 21 and a link, 13 and a
  // link in each record but the last, 14 in the last.
  const std::vector<HistoryEntry> ordered = InDateOrder(events);
  std::size_t left = ordered.size();  // ordered[0, left) still to place
  std::uint32_t previous = 0;
  for (const auto& [recordNo, oldBytes] : oldRecords) {
    const std::size_t most = previous == 0 ? kFirstRecordEntries : kLaterRecordEntries;
    const std::size_t take = std::min(most, left - 1);  // History keeps one at least
    std::string slots = Join(ordered, left - take, left);
    if (previous != 0) slots += HistoryEntry::Link(previous).Text();
    const ExtensionRecord rebuilt = ExtensionRecord::Make(slots, r.Name());
    if (rebuilt.Bytes() != oldBytes) sort.extensions.push_back({true, recordNo, rebuilt.Bytes()});
    left -= take;
    previous = recordNo;
  }
  std::string history = Join(ordered, 0, left);
  if (previous != 0) history += HistoryEntry::Link(previous).Text();
  r.SetHistory(history);
  return sort;
}

// The sort of r's history; r is written to studentNo (not when 0) with the
// extension records. True when r went to its record. The sort is made on a
// copy that r takes only once it is written: a failed write leaves r as the
// disk holds it, and a later sort of r with the extension records on the
// disk neither doubles an entry nor loses one.
bool SynchHistory(ProgramState& s, StudentRecord& r, std::uint32_t studentNo) {
  StudentRecord sorted = r;
  ChainSort sort = SortChain(s, sorted);
  if (sort.reported) return false;
  bool written = false;
  if (sort.emptied) {
    written = WriteWhenChanged(s, sorted, studentNo);
  } else if (!s.core.RecordBufferReadOnly) {
    // Entries move between records here: the records go to disk together.
    if (studentNo != 0) sort.extensions.push_back({false, studentNo, sorted.Bytes()});
    WriteRecordsTogether(s, sort.extensions);
    written = studentNo != 0;
  }
  r = std::move(sorted);
  return written;
}

}  // namespace

void SynchDates(ProgramState& s) { SynchHistory(s, s.core.CurrentRecord, s.core.CurrentRecordNo); }

void SynchDates(ProgramState& s, StudentOnFile& student) {
  if (SynchHistory(s, student.record, student.recordNo)) BufferTakesWritten(s, student);
}

bool SortHistory(ProgramState& s, StudentRecord& record) {
  StudentRecord sorted = record;
  const ChainSort sort = SortChain(s, sorted);
  if (sort.reported || sort.linked) return false;
  record = std::move(sorted);
  return true;
}

}  // namespace kvt
