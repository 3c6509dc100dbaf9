#pragma once
// What a click in the custom data grid does to the data set shown: the
// title line of its column, the crumb in the graph title and the trim; a
// date or a time opens a span choice instead. A step that would remove
// every row changes nothing, title lines included, and is told.

#include <optional>
#include <string>

#include "analysis/custom/Snapshots.h"

namespace kvt {

struct ProgramState;

// An open span choice: the column compared (the date, or the time's sort
// key), the value shown and the value compared.
struct SpanPick {
  int col = kCustomDate;
  std::string shown, compared;
};

struct ClickResult {
  bool step = false;        // a snapshot is due
  bool viewRecord = false;  // the grid is limited to one student
  std::optional<SpanPick> span;
};

ClickResult ClickCell(ProgramState& s, Snapshot& shown, int row, int col, ClickAction action, bool titleEdited);

// The span chosen (0 all but, 1 all before, 2 all after): the rows sorted
// by the column and trimmed, the Dates or Times line rewritten.
void ChooseSpan(ProgramState& s, Snapshot& shown, const SpanPick& pick, TrimMatch match);

}  // namespace kvt
