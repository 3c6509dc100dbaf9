#pragma once
// The nine lines that describe the data the custom data grid shows, as the
// title window shows them and each snapshot keeps them, and what a filter
// step writes into them and into the graph title.

#include <array>
#include <optional>
#include <string>

#include "analysis/custom/CustomRows.h"
#include "analysis/custom/GridSteps.h"

namespace kvt {

struct ProgramState;

inline constexpr int kTitleLines = 9;
inline constexpr int kTitleStudents = 0, kTitleDates = 1, kTitleStaff = 2, kTitleItems = 3, kTitleTimes = 4,
                     kTitleLocations = 5, kTitleGrades = 6, kTitleEthnic = 7, kTitleGender = 8;
using TitleLines = std::array<std::string, kTitleLines>;

inline constexpr const char* kRangeMark = " ... ";
inline constexpr const char* kGraphTitleStart = "Custom Data Report Graph:";

// "Students:" ... "Gender:"; line 3 takes the data type's caption.
std::array<std::string, kTitleLines> TitleFieldCaptions(CustomKind kind);
// The lines as the window opens: the fixed texts, the Dates line the
// earliest and latest date of the rows in the school year's order, the
// Times line the earliest and latest time by its sort key ("n/a" rows take
// no part; "n/a" when no row has a time).
TitleLines OpeningTitleLines(ProgramState& s, const CustomRows& rows);

// The title line a click in a column writes, if any.
std::optional<int> TitleLineOfColumn(int col);

// A span's title line: "all but" the picked value; "all before" the value
// to the old end; "all after" the old start to the value. A line that
// holds one value is both its start and its end.
std::string SpanTitleLine(const std::string& line, const std::string& picked, TrimMatch match);

// The graph title with a crumb after " " (a caption ending in ":") or " / ".
std::string WithCrumb(const std::string& title, const std::string& crumb);

}  // namespace kvt
