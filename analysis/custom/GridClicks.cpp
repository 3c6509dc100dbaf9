/*
 * Applies one click to the snapshot shown and reports what has to follow. A date or time trims
 * nothing yet but returns a SpanPick, which ChooseSpan takes together with the chosen comparison.
 * Columns with a title line are trimmed at once, and their line is written after the trim has
 * succeeded.
 */
#include "analysis/custom/GridClicks.h"

#include "core/services/UserTalk.h"

namespace kvt {
namespace {

constexpr const char* kRemovesAll = "That choice will remove all of the items!";

bool Trimmed(ProgramState& s, Snapshot& shown, const std::string& value, int col, TrimMatch match, ClickAction action) {
  if (TrimRows(s, shown.rows, value, col, match, action)) return true;
  Tell(s, kRemovesAll);
  return false;
}

}  // namespace

ClickResult ClickCell(ProgramState& s, Snapshot& shown, int row, int col, ClickAction action, bool titleEdited) {
  ClickResult result;
  if (col <= kCustomRowNo || col >= kCustomCols || row < 0 || static_cast<std::size_t>(row) >= shown.rows.size())
    return result;
  // A copy, because the trim below replaces shown.rows and a reference into them would dangle.
  const std::string pick = shown.rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
  const bool exclude = action == ClickAction::Exclude;
  std::string crumb = (exclude ? "-" : "") + pick;
  result.step = true;
  if (col == kCustomDate || col == kCustomTime) {
    // Times are compared by their sort key, since as plain text "01:15 PM" would come before
    // "09:30 AM".
    const std::string compared =
        col == kCustomDate ? pick : shown.rows[static_cast<std::size_t>(row)].cells[kCustomTimeKey];
    result.span = SpanPick{col == kCustomDate ? kCustomDate : kCustomTimeKey, pick, compared};
  } else if (const std::optional<int> line = TitleLineOfColumn(col)) {
    // The empty result has step false, so a refused click asks for no snapshot.
    if (!Trimmed(s, shown, pick, col, TrimMatch::Equal, action)) return {};
    const std::string code = pick.substr(0, 1);
    shown.titles[static_cast<std::size_t>(*line)] = col == kCustomItem ? code : pick;
    if (col == kCustomItem) crumb = "Infraction " + std::string(exclude ? "-" : "") + code;
    result.viewRecord = col == kCustomName && !exclude;
  }
  if (!titleEdited) shown.graphTitle = WithCrumb(shown.graphTitle, crumb);
  return result;
}

void ChooseSpan(ProgramState& s, Snapshot& shown, const SpanPick& pick, TrimMatch match) {
  SortRows(s, shown.rows, pick.col, false);
  if (!Trimmed(s, shown, pick.compared, pick.col, match, ClickAction::Limit)) return;
  std::string& line = shown.titles[pick.col == kCustomDate ? kTitleDates : kTitleTimes];
  line = SpanTitleLine(line, pick.shown, match);
}

}  // namespace kvt
