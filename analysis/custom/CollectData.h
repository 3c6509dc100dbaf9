#pragma once
// The custom data grid's rows from the student files of a time-and-location
// folder: each line whose entry is still in its student's history (of the
// chosen kind, the first line of an entry only) gives one row, joined with
// the first record of the file's student ID.

#include <optional>
#include <string>
#include <string_view>

#include "analysis/custom/CustomRows.h"

namespace kvt {

struct ProgramState;

enum class CollectOutcome {
  NoFolder,      // "There is no Time and Location Data"
  NoData,        // no ".txt" file in the folder
  NeverWasData,  // files, but no row
  Rows,
};

struct Collection {
  CollectOutcome outcome = CollectOutcome::NoFolder;
  CustomRows rows;  // sorted by student, numbered from 1
};

Collection CollectCustomData(ProgramState& s, const std::string& folder, CustomKind kind);

// One line of a student file: the entry (characters 1 to 8), the time (from
// character 10 to the next TAB) and the location (the rest). A line too
// short to hold an entry and its TAB, or without its second TAB, is no line.
struct TnLLine {
  std::string entry, time, location;
};
std::optional<TnLLine> ParseTnLLine(std::string_view line);

}  // namespace kvt
