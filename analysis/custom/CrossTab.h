#pragma once
// Two kinds of the custom data grid crossed: a row a distinct value of
// one, a column a distinct value of the other, each cell the number of grid
// rows holding that pair; and its comma-separated file.

#include <string>
#include <vector>

#include "analysis/custom/CustomRows.h"
#include "platform/text/CsvText.h"

namespace kvt {

struct ProgramState;

inline constexpr int kCrossKinds = 7;
// "Name", "Date", "Staff", "Infraction", "Time", "Location", "Grade".
const char* CrossKindLabel(int kind);
// The grid column a kind reads for the rows and for the columns (the
// columns read the time's sort key, so they stand in time order).
int CrossRowColumn(int kind);
int CrossColumnColumn(int kind);

// An infraction as a heading: its code, "-", and the first letter of each
// word of its text, keeping "/" and "-" ("F Fighting/Physical aggression"
// becomes "F-F/PA").
std::string InfractionHeading(const std::string& text);
// A time sort key turned back into a time ("AM09:30" "09:30  AM", "ZZZZ" "n/a").
std::string TimeKeyHeading(const std::string& key);

struct CrossTable {
  std::string rowKind, columnKind;          // the kinds' labels
  std::vector<std::string> rowValues;       // in case-folded text order
  std::vector<std::string> columnValues;    // likewise
  std::vector<std::string> columnHeadings;  // as shown
  std::vector<std::vector<long>> counts;    // [row][column]
};
CrossTable MakeCrossTable(const CustomRows& rows, int rowKind, int columnKind);

// A line a table row, the headings' line first; every cell quoted, its
// quotes doubled, written as formulas says.
std::vector<std::string> CrossTableCsvLines(const CrossTable& table, CsvFormulas formulas);
// Written whole; "Your data has been exported." or the failure told.
bool ExportCrossTable(ProgramState& s, const std::string& path, const CrossTable& table);

}  // namespace kvt
