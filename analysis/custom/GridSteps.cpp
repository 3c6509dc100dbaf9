/*
 * Sorts and trims the grid's rows, in both cases by day code when the column is the date. Each
 * call makes its own DayCodes, so converted dates are kept no longer than that call. Both
 * functions build a new list, put it in place of the old one and renumber it.
 */
#include "analysis/custom/GridSteps.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "core/calendar/DayCode.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// The date column's day codes, each text converted once.
class DayCodes {
 public:
  explicit DayCodes(ProgramState& s) : s_(s) {}
  const std::string& Of(const std::string& dateText) {
    auto [at, made] = codes_.try_emplace(dateText);
    // A blank date is not converted: it keeps an empty code, which sorts before the others.
    if (made && !Trim(dateText).empty()) at->second = DateCode(s_, dateText);
    return at->second;
  }

 private:
  ProgramState& s_;
  std::unordered_map<std::string, std::string> codes_;
};

std::string SortText(DayCodes& days, const CustomRow& row, int col) {
  const std::string& cell = row.cells[static_cast<std::size_t>(col)];
  std::string text = col == kCustomDate ? days.Of(cell) : col == kCustomDay ? DaysToNum(cell) : cell;
  // The other columns settle ties. A tab sorts below letters and digits, so "Ann" comes before
  // "Anna" whatever follows. Column 0 is left out, as it merely numbers the order before the sort.
  for (int c = 1; c < kCustomCols; ++c) {
    if (c != col) text += "\t" + row.cells[static_cast<std::size_t>(c)];
  }
  return text;
}

}  // namespace

void SortRows(ProgramState& s, CustomRows& rows, int col, bool descending) {
  DayCodes days(s);
  std::vector<std::string> texts;
  texts.reserve(rows.size());
  for (const CustomRow& row : rows) texts.push_back(SortText(days, row, col));
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return AsciiFoldedLess(texts[a], texts[b]); });
  // This turns ties around as well, so the descending order is the exact mirror of the ascending
  // one.
  if (descending) std::reverse(order.begin(), order.end());
  CustomRows sorted;
  sorted.reserve(rows.size());
  for (const std::size_t i : order) sorted.push_back(std::move(rows[i]));
  rows = std::move(sorted);
  NumberRows(rows);
}

bool TrimRows(ProgramState& s, CustomRows& rows, const std::string& value, int col, TrimMatch match, ClickAction mode) {
  DayCodes days(s);
  const std::string wanted = col == kCustomDate ? days.Of(value) : value;
  CustomRows kept;
  for (const CustomRow& row : rows) {
    const std::string& cell = row.cells[static_cast<std::size_t>(col)];
    const std::string seen = col == kCustomDate ? days.Of(cell) : cell;
    const bool matches = match == TrimMatch::Equal       ? seen == wanted
                         : match == TrimMatch::AtOrAfter ? seen >= wanted
                                                         : seen <= wanted;
    // Limit keeps a row that matches, Exclude one that does not. Rows are copied, not moved,
    // because the old list must stay whole if none is kept.
    if (matches == (mode == ClickAction::Limit)) kept.push_back(row);
  }
  if (kept.empty()) return false;
  rows = std::move(kept);
  NumberRows(rows);
  return true;
}

}  // namespace kvt
