#pragma once
// The steps that narrow the custom data grid: the sort of one column, and
// the trim that keeps (Limit) or drops (Exclude) the rows by one value.
// After each the rows are numbered from 1 again.

#include <string>

#include "analysis/custom/CustomRows.h"

namespace kvt {

struct ProgramState;

// Ascending (or descending) by the column's key: a date by its day code,
// so the school year's order; a weekday Sunday to Saturday; any other
// text case-insensitively. Equal keys keep the order of the row's other
// columns from column 1 on.
void SortRows(ProgramState& s, CustomRows& rows, int col, bool descending);

enum class TrimMatch { Equal = 0, AtOrAfter = 1, AtOrBefore = 2 };
enum class ClickAction { Limit, Exclude };

// Keeps the rows whose value matches (Limit) or does not (Exclude); a date
// column compares day codes. False, and the rows as they were, when no
// row would be left.
bool TrimRows(ProgramState& s, CustomRows& rows, const std::string& value, int col, TrimMatch match, ClickAction mode);

}  // namespace kvt
