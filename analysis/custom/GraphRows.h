#pragma once
// The custom data graph as rows: one a distinct value of the graphed
// column with its count and bar length, between blank rows that keep a
// short graph in the middle of its table. The screen's table and the
// printout are both drawn from these rows.

#include <optional>
#include <string>
#include <vector>

#include "analysis/custom/CustomRows.h"

namespace kvt {

// The code a right-click graphs: the grid column, but 12 for the time.
inline constexpr int kGraphTimeCode = 12;
// Bar cells run from this column of the table to at most the last.
inline constexpr int kGraphBarFirstCol = 5, kGraphLastCol = 299;
// Counts are measured against at least this, so small counts keep short bars.
inline constexpr long kGraphLeastLargest = 20;
// A graph of fewer values is filled up to about this many rows.
inline constexpr std::size_t kGraphFilledRows = 27;
inline constexpr const char* kHiddenLabel = "xxxx";

struct GraphRow {
  std::string label;          // empty on a blank row
  std::optional<long> count;  // none on a blank row
  int barCells = 0;
  bool hidden = false;        // blinded: the label shows as "xxxx"
  bool operator==(const GraphRow&) const = default;
};
using GraphRows = std::vector<GraphRow>;

// The grid column a code reads.
int GraphColumnRead(int code);
// What the title calls the graphed column ("Students", "Days", ... "Time").
std::string GraphColumnName(int code);
// The code of a grid column: the time's is 12, the row numbers graph the
// students and the hidden columns past gender graph gender.
int GraphCodeOfColumn(int col);

// The rows of a graph of the column: each distinct text (case counts) once,
// in case-folded order (weekdays in week order with their full names),
// counted; blank rows above and below when there are few values.
GraphRows MakeGraphRows(const CustomRows& rows, int code);

// Bar cells for a count against the largest: a count equal to the largest
// fills every bar column.
int BarCells(long count, long largest);
// The label the screen and the paper show.
std::string ShownLabel(const GraphRow& row);
// The last table column a bar reaches (4 when there is no bar).
int LastBarColumn(const GraphRows& rows);

// Counts from the largest down, equal counts by their labels' character
// codes (upper case first); the blank rows stay above and below, and a
// table without blank rows below gets one empty row at its end.
void SortGraph(GraphRows& rows);

// The title of a blinded graph: "Blind" for "Custom", up to the character
// after its last "/" (or its first "-", or its ":"), then the kept label;
// a typed title whole, " / " and the kept label.
std::string BlindTitle(const std::string& title, const std::string& keptLabel);
// Every label but the kept row's hidden.
void HideLabels(GraphRows& rows, std::size_t keptRow);

// The rows where the running total first passes each quarter step
// (Int(total / 4) + 1, twice that, three times), one mark a row at most.
struct QuartileMark {
  std::size_t row;
  const char* text;  // "~25%", "~50%", "~75%"
};
std::vector<QuartileMark> QuartileMarks(const GraphRows& rows);

}  // namespace kvt
