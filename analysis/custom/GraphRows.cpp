/*
 * Counts the grid's rows by one column and shapes the result for drawing. MakeGraphRows puts the
 * counted rows in one unbroken run, and a missing count is what marks a row as blank. SortGraph
 * relies on that run and reorders nothing else, while HideLabels just sets the flags that
 * ShownLabel reads. Row numbers, in HideLabels and in the quarter marks alike, count the blank
 * rows too.
 */
#include "analysis/custom/GraphRows.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr const char* kQuartileTexts[3] = {"~25%", "~50%", "~75%"};

std::string DayName(const std::string& digit) {
  if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '6') return kDayNames[static_cast<std::size_t>(digit[0] - '0')];
  return digit;
}

}  // namespace

// Code 12 has to be turned back into the time's column here, because grid column 12 itself holds
// the record number.
int GraphColumnRead(int code) { return code == kGraphTimeCode ? kCustomTime : code; }

std::string GraphColumnName(int code) {
  switch (code) {
    case 1: return "Students";
    case 2: return "Days";
    case 3: return "Dates";
    case 4: return "Staff";
    case 5: return "Infractions";
    case kGraphTimeCode: return "Time";
    case 7: return "Location";
    case 8: return "Grades";
    case 9: return "Ethnicity";
    case 10: return "Gender";
    default: return "Else";
  }
}

int GraphCodeOfColumn(int col) {
  if (col == kCustomTime) return kGraphTimeCode;
  return std::clamp(col, kCustomName, kCustomGender);
}

// Goes over the rows twice: first to gather the distinct keys, which are then sorted, and again to
// find each row's key by binary search and count it. Sort and search must use the same folded
// comparison, or keys would be missed.
GraphRows MakeGraphRows(const CustomRows& rows, int code) {
  const std::size_t col = static_cast<std::size_t>(GraphColumnRead(code));
  const bool weekday = code == kCustomDay;
  // Weekdays are collected as the digit that puts them in week order.
  const auto key = [&](const CustomRow& r) { return weekday ? DaysToNum(r.cells[col]) : r.cells[col]; };
  std::vector<std::string> values;
  std::unordered_set<std::string> seen;
  for (const CustomRow& r : rows)
    if (std::string k = key(r); seen.insert(k).second) values.push_back(std::move(k));
  std::stable_sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) { return AsciiFoldedLess(a, b); });

  std::vector<long> counts(values.size(), 0);
  for (const CustomRow& r : rows) {
    const std::string k = key(r);
    const auto at = std::lower_bound(values.begin(), values.end(), k,
                                     [](const std::string& a, const std::string& b) { return AsciiFoldedLess(a, b); });
    // Texts equal but for case share a folded place: find the exact one among them.
    for (auto it = at; it != values.end() && !AsciiFoldedLess(k, *it); ++it)
      if (*it == k) ++counts[static_cast<std::size_t>(it - values.begin())];
  }
  const long largest = std::max(kGraphLeastLargest, counts.empty() ? 0L : *std::max_element(counts.begin(), counts.end()));

  // Six values leave 21 rows to fill: 7 blank ones above and 14 below, 27 in all. For 25 values, 2
  // / 3 is 0 and no blank row is added.
  const std::size_t triples = values.size() < kGraphFilledRows ? (kGraphFilledRows - values.size()) / 3 : 0;
  GraphRows out(triples);
  for (std::size_t i = 0; i < values.size(); ++i)
    out.push_back(GraphRow{weekday ? DayName(values[i]) : values[i], counts[i], BarCells(counts[i], largest), false});
  out.resize(out.size() + 2 * triples);
  return out;
}

int BarCells(long count, long largest) {
  if (count <= 0 || largest <= 0) return 0;
  constexpr long kSpan = kGraphLastCol - 2;  // 297, so the largest count reaches the last column
  // Rounds up, so even the smallest count gets a cell: 1 of 20 gives (297 + 19) / 20 = 15. The cap
  // below then holds the largest count's 297 to the 295 columns from 5 to 299.
  const long cells = (kSpan * count + largest - 1) / largest;
  return static_cast<int>(std::min<long>(cells, kGraphLastCol - kGraphBarFirstCol + 1));
}

std::string ShownLabel(const GraphRow& row) { return row.hidden && !row.label.empty() ? kHiddenLabel : row.label; }

int LastBarColumn(const GraphRows& rows) {
  int cells = 0;
  for (const GraphRow& r : rows) cells = std::max(cells, r.barCells);
  return kGraphBarFirstCol - 1 + cells;
}

void SortGraph(GraphRows& rows) {
  const auto first = std::find_if(rows.begin(), rows.end(), [](const GraphRow& r) { return r.count.has_value(); });
  // The range ends at the first blank row, so the comparison below can read the counts without
  // testing for them.
  const auto end = std::find_if(first, rows.end(), [](const GraphRow& r) { return !r.count.has_value(); });
  std::stable_sort(first, end, [](const GraphRow& a, const GraphRow& b) {
    if (*a.count != *b.count) return *a.count > *b.count;
    return std::string_view(a.label) < std::string_view(b.label);  // character codes: "Z" before "a"
  });
  // Sorting again finds this empty row in place and adds no second one.
  if (!rows.empty() && rows.back().count) rows.emplace_back();
}

std::string BlindTitle(const std::string& title, const std::string& keptLabel) {
  // A title the user typed is no "Custom ..." heading to cut: it stays whole.
  if (!title.starts_with("Custom")) return title + " / " + keptLabel;
  const std::string blind = "Blind" + (title.size() > 6 ? title.substr(6) : std::string());
  std::size_t at = blind.rfind('/');
  if (at == std::string::npos) at = blind.find('-');
  if (at == std::string::npos) at = blind.find(':');
  if (at == std::string::npos) return blind + " " + keptLabel;
  // Keeps the separator and the character after it: "Custom Days: All" with the label "Monday"
  // becomes "Blind Days: Monday".
  return blind.substr(0, std::min(blind.size(), at + 2)) + keptLabel;
}

void HideLabels(GraphRows& rows, std::size_t keptRow) {
  // Every flag is set anew, so keeping another row also hides the label kept before.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].hidden = i != keptRow && !rows[i].label.empty();
}

std::vector<QuartileMark> QuartileMarks(const GraphRows& rows) {
  long total = 0;
  for (const GraphRow& r : rows)
    if (r.count && *r.count > 0) total += *r.count;
  // A total of 100 gives limits of 26, 52 and 78. Counts of 30, 25, 25 and 20 run to 30, 55, 80
  // and 100, which marks the first three rows.
  const long step = total / 4 + 1;
  long next = step, running = 0;
  std::vector<QuartileMark> marks;
  for (std::size_t i = 0; i < rows.size() && marks.size() < 3; ++i) {
    if (!rows[i].count) continue;
    running += *rows[i].count;
    if (running > next) {
      marks.push_back({i, kQuartileTexts[marks.size()]});
      next += step;
    }
  }
  return marks;
}

}  // namespace kvt
