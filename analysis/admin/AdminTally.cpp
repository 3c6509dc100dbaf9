/*
 * Counts direct assignments in one pass over the students and sorts the results for display.
 * ScanAdminAssignments walks each chosen student's history, and its visitor adds to the shared
 * tally while two values, from and oldest, carry over from student to student. The item tables are
 * indexed by position in DirectCodes, and SortedItemRows keeps that index in its rows so that a
 * sorted row still finds its counts.
 */
#include "analysis/admin/AdminTally.h"

#include <algorithm>

#include "analysis/HistoryWalk.h"
#include "analysis/ReportScan.h"
#include "core/services/Text.h"
#include "data/SiteTables.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kMostDirectItems = 62;

std::vector<std::string> ItemTextsOf(const SiteTables& site) {
  std::vector<std::string> texts;
  for (const std::string& line : site.DirectInfractionLines) {
    if (line.empty() || texts.size() == kMostDirectItems) break;
    texts.push_back(line.substr(1));
  }
  return texts;
}

// A day code as a number that orders as the code does; the scan compares
// every entry's day, so it does not compare texts.
unsigned DayKey(std::string_view code) {
  if (code.size() < 2) return 0;
  const auto high = static_cast<unsigned>(static_cast<unsigned char>(code[0]));
  // "A1" gives 65 * 256 + 49 = 16689. The casts to unsigned char keep bytes above 127 in order; a
  // code too short to have two characters got 0, the lowest key.
  return (high << 8u) | static_cast<unsigned char>(code[1]);
}

}  // namespace

AdminTally ScanAdminAssignments(ProgramState& s, const AdminScanOptions& o) {
  const std::string& codes = s.core.site.DirectCodes;
  AdminTally t;
  t.itemTexts = ItemTextsOf(s.core.site);
  // The longer of the two lists sets the size, so both an index from a code and one from a text
  // stay in range.
  const std::size_t items = std::max(codes.size(), t.itemTexts.size());
  t.byItem.assign(items, ByConsequence{});
  t.itemTotals.assign(items, 0);
  const unsigned to = DayKey(o.toCode);
  unsigned from = DayKey(o.fromCode);
  std::string oldest;
  ScanReportStudents(s, "Scanning for Administrative Assignments", [&](std::uint32_t n, const StudentRecord& r) {
    const char grade = r.GradeCode();
    if (!HoldsChar(o.grades, grade) || grade == '#' || grade == '^') return true;
    long count = 0;
    WalkAnalysisHistory(s.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e) {
      const unsigned day = DayKey(e.Text().substr(6, 2));
      if (day > to) return EntrySeen::Examined;
      // An older entry ends this student outright, unless the whole year is wanted: then from
      // moves back for this student and every later one, so oldest ends as the earliest day met.
      // This comes before the kind test, so an entry of another kind can move it too.
      if (day < from) {
        if (!o.wholeYear) return EntrySeen::EndsStudent;
        from = day;
        oldest = e.DayCode();
      }
      if (e.Kind() != EntryKind::DirectAssignmentEntry) return EntrySeen::Examined;
      ++count;
      const std::size_t item = PositionIn(codes, e.Code());
      const std::size_t consequence = PositionIn(kConsequenceCodes, e.Text()[4]);
      // Positions count from 1, with 0 for not found, hence the - 1 below.
      if (item == 0 || consequence == 0) return EntrySeen::Examined;
      ++t.byItem[item - 1][consequence - 1];
      ++t.itemTotals[item - 1];
      ++t.consequenceTotals[consequence - 1];
      ++t.assignments;
      return EntrySeen::Examined;
    });
    if (count > 0) {
      ++t.students;
      t.flyers.push_back({count, r.Name(), n});
    }
    return true;
  });
  if (!oldest.empty()) t.movedFromCode = oldest;
  std::stable_sort(t.flyers.begin(), t.flyers.end(), [](const AdminFlyer& a, const AdminFlyer& b) {
    if (a.count != b.count) return a.count > b.count;
    return AsciiFoldedLess(a.name, b.name);
  });
  return t;
}

std::vector<AdminItemRow> SortedItemRows(const AdminTally& tally) {
  std::vector<AdminItemRow> rows;
  for (std::size_t i = 0; i < tally.itemTexts.size(); ++i) {
    std::string text = LTrim(tally.itemTexts[i]);
    if (text.empty()) continue;
    rows.push_back({tally.itemTotals[i], std::move(text), i});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const AdminItemRow& a, const AdminItemRow& b) {
    if (a.count != b.count) return a.count > b.count;
    if (AsciiFoldedLess(a.text, b.text)) return true;
    if (AsciiFoldedLess(b.text, a.text)) return false;
    return a.item < b.item;
  });
  return rows;
}

}  // namespace kvt
