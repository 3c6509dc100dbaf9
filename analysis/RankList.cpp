#include "analysis/RankList.h"

#include <algorithm>

#include "analysis/CountLines.h"
#include "analysis/HistoryWalk.h"
#include "core/lookup/FindStudentAgain.h"
#include "core/records/StudentPass.h"
#include "core/services/Text.h"
#include "core/services/TimerControl.h"
#include "core/windows/WaitWindow.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

long DigitAt(std::string_view codes, std::string_view digits, char code) {
  const std::size_t p = PositionIn(codes, code);
  if (p == 0 || p > digits.size()) return 0;
  const char d = digits[p - 1];
  return d >= '0' && d <= '9' ? d - '0' : 0;
}

long DirectAssignmentWeight(const ProgramState& s, char degree) {
  switch (degree) {
    case '2': return HoldsChar(s.core.kvt.SpecialRequest, 'k') ? 1 : 5;
    case '3': return s.core.site.LevelTwoMax + 1;
    case '4': return s.core.site.LevelThreeMax + 1;
    default: return 0;
  }
}

long PointsOf(const HistoryEntry& e) {
  const char d = e.Text()[5];
  return d >= '0' && d <= '9' ? d - '0' : 0;
}

// Kinds the demerit list never looks at: served, contacts, restarts, fresh
// starts and forced levels, and the marks at or below ".".
bool OutsideDemeritList(const HistoryEntry& e) {
  const auto kind = static_cast<unsigned char>(e.Kind());
  return kind <= '.' || HoldsChar("SCRF", e.Kind());
}

bool RankExamines(const HistoryEntry& e, const RankOptions& o) {
  if (e.Kind() == 'B' && !o.subtractBravos && !o.bravoOnly) return false;
  if (o.bravoOnly) return e.Kind() == 'B';
  return !OutsideDemeritList(e);
}

// Equal totals make equal items up to the name, so only the names are
// compared, folded.
bool RowLess(const RankRow& a, const RankRow& b) {
  if (a.total != b.total) return a.total < b.total;
  return AsciiFoldedLess(std::string_view(a.item).substr(std::min(kRankNameAt, a.item.size())),
                         std::string_view(b.item).substr(std::min(kRankNameAt, b.item.size())));
}

// Day codes compared as the strings compare, without a call a byte.
bool DayBefore(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  return a.size() < b.size();
}

// The rows in RowLess order, equal rows as found: the sort moves numbers,
// and each row is moved once into its place.
std::vector<RankRow> Sorted(std::vector<RankRow>& rows) {
  std::vector<std::uint32_t> order(rows.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return RowLess(rows[a], rows[b]); });
  std::vector<RankRow> sorted;
  sorted.reserve(rows.size());
  for (const std::uint32_t i : order) sorted.push_back(std::move(rows[i]));
  return sorted;
}

}  // namespace

long EntryWeight(const ProgramState& s, const HistoryEntry& e, const RankOptions& o) {
  const SiteTables& site = s.core.site;
  switch (e.Kind()) {
    case 'B':
      if (o.bravoOnly) return PointsOf(e);
      return o.subtractBravos ? -PointsOf(e) : 0;
    case 'D': return DigitAt(site.InfractionCodes, site.InfractionDemerits, e.Code());
    case 'M': return PositionIn(site.InfractionCodes, e.Code()) ? site.ExtraCodeCap : 0;
    case 'T': return DigitAt(site.MinorCodes, site.MinorDemerits, e.Code());
    case 'm': return PositionIn(site.MinorCodes, e.Code()) ? site.ExtraCodeCap : 0;
    case 'A': return DirectAssignmentWeight(s, e.Text()[5]);
    default: return 0;
  }
}

long RankTotal(ProgramState& s, const StudentRecord& r, const RankOptions& o) {
  return RankTotalOf(s, r.HistoryView(), o);
}

long RankTotalOf(ProgramState& s, std::string_view history, const RankOptions& o) {
  long total = 0;
  const std::string_view from = o.fromCode, to = o.toCode;
  WalkAnalysisHistory(s.core.extendFile, history, [&](const HistoryEntry& e) {
    if (!RankExamines(e, o)) return EntrySeen::PassedOver;
    const std::string_view day = e.Text().substr(6, 2);
    if (DayBefore(day, from)) return EntrySeen::EndsStudent;
    if (!(o.currentYear && DayBefore(to, day))) total += EntryWeight(s, e, o);
    return EntrySeen::Examined;
  });
  return total;
}

std::string WithdrawnQuestion(const std::string& studentsWord) {
  return "One or more of your records belongs to " + AsciiLower(studentsWord) + " who have been\rmarked as withdrawn." +
         "\r\rWould you like to include them in this data set?";
}

std::string WithdrawnTitle(const std::string& studentsWord) { return "Include Withdrawn " + studentsWord + "?"; }

RankLists BuildRankList(ProgramState& s, const RankOptions& o, const std::function<bool()>& includeWithdrawn) {
  RankLists lists;
  const std::uint32_t j = s.core.StudentCount;
  WaitWindow wait(s, "Scanning data", j);
  StopTimers(s);
  const StudentPass pass(s);
  std::optional<bool> withdrawnIn;
  std::string read;
  for (std::uint32_t n = 1; n <= j; ++n) {
    wait.Progress(n);
    const std::string_view record = s.core.studentFile.View(n, read);
    const std::string_view name = FieldView(record, StudentField::Name), flags = FieldView(record, StudentField::FlagRegister);
    wait.Caption(RTrim(name));
    const bool withdrawn = HoldsChar(flags, 'W');
    if (withdrawn && !withdrawnIn) withdrawnIn = includeWithdrawn();
    if (withdrawn && !*withdrawnIn) continue;
    if (Contains(name, "Zyyy")) break;
    if (!HoldsChar(o.grades, record[StudentField::GradeCode.offset]) || HoldsChar(flags, 'O')) continue;
    const long total = RankTotalOf(s, FieldView(record, StudentField::History), o);
    if (o.cut == RankCut::Max && total > o.max) continue;
    RankRow row{total, RankListItem(total, name), n, RTrim(FieldView(record, StudentField::StudentID)), std::string(name)};
    (o.order == RankOrder::Alphabetical ? lists.shown : lists.ranked).push_back(std::move(row));
  }
  if (o.order == RankOrder::Alphabetical) return lists;
  lists.ranked = Sorted(lists.ranked);
  const long all = static_cast<long>(lists.ranked.size());
  const long n = o.cut == RankCut::Top ? std::clamp(o.top, 0L, all) : all;
  lists.shown.assign(lists.ranked.rbegin(), lists.ranked.rbegin() + n);
  return lists;
}

std::uint32_t RecordOfRow(ProgramState& s, const RankRow& row) {
  std::string read;
  if (row.recordNo >= 1 && row.recordNo <= s.core.StudentCount) {
    const StudentRecord r(s.core.studentFile.View(row.recordNo, read));
    if (RTrim(r.StudentID()) == row.studentId && r.Name() == row.storedName) return row.recordNo;
  }
  StudentRecord probe;
  probe.SetStudentID(row.studentId);
  probe.SetName(row.storedName);
  return FindStudentAgain(s, probe);
}

std::vector<std::string> ItemsOf(const std::vector<RankRow>& rows) {
  std::vector<std::string> items;
  items.reserve(rows.size());
  for (const RankRow& r : rows) items.push_back(r.item);
  return items;
}

}  // namespace kvt
