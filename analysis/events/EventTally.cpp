#include "analysis/events/EventTally.h"

#include "analysis/HistoryWalk.h"
#include "core/records/StudentPass.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "core/windows/WaitWindow.h"
#include "platform/text/ByteText.h"
#include "data/SiteTables.h"
#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kContactKindCount = 9;

std::size_t ItemCountOf(const ProgramState& s, EventTab tab) {
  switch (tab) {
    case EventTab::Infractions: return s.core.site.InfractionCodes.size() + 1;
    case EventTab::MinorTimeOut: return s.core.site.MinorCodes.size() + 1;
    case EventTab::DirectAssign: return kConsequenceCodes.size() + 1;
    case EventTab::HomeContact: return kContactKindCount + 1;
  }
  return 1;
}

// The staff row of a key, 1-based; 0 when no row before the end row has it.
std::size_t StaffRowOfKey(const StaffRows& rows, std::string_view key) {
  for (std::size_t r = 0; r < rows.size() && rows[r].key != kStaffEndKey; ++r)
    if (rows[r].key == key) return r + 1;
  return 0;
}

}  // namespace

char EventKindOf(EventTab tab) {
  switch (tab) {
    case EventTab::Infractions: return 'D';
    case EventTab::MinorTimeOut: return 'T';
    case EventTab::DirectAssign: return 'A';
    case EventTab::HomeContact: return 'C';
  }
  return 'D';
}

std::string AllStaffCaption(EventTab tab) {
  switch (tab) {
    case EventTab::Infractions: return "Infractions for All Staff";
    case EventTab::MinorTimeOut: return "Minor/TimeOuts for All Staff";
    case EventTab::DirectAssign: return "Administrative Actions for All Staff";
    case EventTab::HomeContact: return "Home Contacts for All Staff";
  }
  return {};
}

void EventTally::Count(std::size_t item, std::size_t row) {
  if (row >= rows_) return;
  if (item >= items_) item = 0;
  cells_[row] += 1;  // (0, row)
  if (row != 0) cells_[0] += 1;
  if (item == 0) return;
  cells_[item * rows_ + row] += 1;
  if (row != 0) cells_[item * rows_] += 1;
}

std::size_t EventItemOf(const ProgramState& s, EventTab tab, const HistoryEntry& e) {
  switch (tab) {
    case EventTab::Infractions: return PositionIn(s.core.site.InfractionCodes, e.Code());
    case EventTab::MinorTimeOut: return PositionIn(s.core.site.MinorCodes, e.Code());
    case EventTab::DirectAssign: return PositionIn(kConsequenceCodes, e.Text()[4]);
    case EventTab::HomeContact: {
      const char d = e.Code();
      return d >= '1' && d <= '9' ? static_cast<std::size_t>(d - '0') : 0;
    }
  }
  return 0;
}

EventScan ScanEventTallies(ProgramState& s, const EventScanOptions& o, const DamagedChainAsk& damaged) {
  EventScan scan{o.tab, EventTally(ItemCountOf(s, o.tab), s.core.StaffTable.size() + 1), false};
  const char kind = EventKindOf(o.tab);
  const std::uint32_t j = s.core.StudentCount;
  WaitWindow wait(s, "Scanning data", j);
  StopTimers(s);
  const StudentPass pass(s);
  std::string read;
  for (std::uint32_t n = 1; n <= j; ++n) {
    const StudentRecord r(s.core.studentFile.View(n, read));
    if (Contains(r.Name(), "Zyyy")) break;
    const char grade = r.GradeCode();
    if (!HoldsChar(o.grades, grade) || grade == '#' || grade == '^') continue;
    wait.Progress(n);
    wait.Caption(r.NameTrimmed());
    const ChainWalk walk = WalkAnalysisHistory(s.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e) {
      if (e.Kind() != kind) return EntrySeen::Examined;
      const std::string_view day = e.Text().substr(6, 2);
      if (day > o.toCode) return EntrySeen::Examined;
      if (day < o.fromCode) return EntrySeen::EndsStudent;
      if (const std::size_t row = StaffRowOfKey(s.core.StaffTable, e.Text().substr(1, 2)))
        scan.tally.Count(EventItemOf(s, o.tab, e), row);
      return EntrySeen::Examined;
    });
    if (walk.Damaged() && damaged && damaged(n, walk) == DamagedAnswer::Cancel) {
      scan.cancelled = true;
      break;
    }
  }
  wait.Caption("Now Sorting Data");
  return scan;
}

}  // namespace kvt
