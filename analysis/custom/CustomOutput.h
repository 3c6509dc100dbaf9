#pragma once
// The custom data grid out of the window: the landscape "Custom Data
// Report" and the comma-separated export, both of the rows in their
// current order.

#include <functional>
#include <string>
#include <vector>

#include "analysis/custom/CustomRows.h"
#include "platform/text/CsvText.h"

namespace kvt {

struct ProgramState;

// Int(n / 40), one more when over 4 rows are left.
int EstimatedPages(std::size_t rows);
// The row each page ends after: 40 rows a page, the rest on the last page
// when no more than 42 are left (one page for up to 42 rows).
std::vector<std::size_t> PageEnds(std::size_t rows);
// A cell cut to what fits its room: the shortest beginning wider than the
// room with "....." after it, then "..."; the whole text when none is.
std::string FittedCell(const std::string& text, double room, const std::function<double(const std::string&)>& width);
// The item text fitted to the 4700 twips before the next column.
std::string FittedItem(const std::string& text, const std::function<double(const std::string&)>& width);

// Asks first when over 5 pages would print; false when declined or when it
// did not print (core/services/PrintJob.h).
bool PrintCustomReport(ProgramState& s, const CustomRows& rows);

// One line a row: the student's ID, then columns 1 to 10 each quoted;
// each cell written as formulas says (locations and times are typed by
// the school).
std::vector<std::string> CustomCsvLines(const CustomRows& rows, CsvFormulas formulas);
// Written whole; "Your data has been exported." or the failure told.
bool ExportCustomRows(ProgramState& s, const std::string& path, const CustomRows& rows);

}  // namespace kvt
