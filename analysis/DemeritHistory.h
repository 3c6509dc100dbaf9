#pragma once
// The demerit history graph: a student's demerit count on each of 29
// days, 14 back to 14 ahead, each day computed on its own from the
// history without writing the record (the stored standing stays today's).
// One drawing routine draws it on the window and on the printer.

#include <array>
#include <optional>
#include <string>

#include "platform/print/Surface.h"

namespace kvt {

struct ProgramState;
class StudentRecord;
class DrawingSurface;

inline constexpr int kHistoryDays = 29;
inline constexpr int kDaysEachSide = 14;

struct DemeritGraph {
  std::string studentName;  // as the record holds it
  std::array<long, kHistoryDays> counts{};
  std::array<int, kHistoryDays> dayOfMonth{};  // of today - 14 + i
  long levelOneMax = 0, levelTwoMax = 0, levelThreeMax = 0;
  std::array<std::string, 4> levelTitles;
  long Largest() const;
};

// The counts of element i = the standing as of today - 14 + i. Nothing
// when the student's chain holds a damaged link.
std::optional<DemeritGraph> BuildDemeritGraph(ProgramState& s, const StudentRecord& record);

inline constexpr Color kGraphGreen = 0x00C000, kGraphBlue = 0x0000FF, kGraphYellow = 0xFFFF00, kGraphRed = 0xFF0000,
                       kGraphGrey = 0x808080;

// The bar colour of a count: green to LevelOneMax, blue to LevelTwoMax,
// yellow to LevelThreeMax, red above.
Color BarColour(const DemeritGraph& graph, long count);
// Where the day numbers stand: above the tallest bar or LevelThreeMax's
// line, never above y 2200.
double DayNumberTop(const DemeritGraph& graph);

// Headings, level lines, bars (the coming days hatched), counts, day
// numbers and the level legend, offset by (left, top) twips.
void DrawDemeritGraph(DrawingSurface& surface, const DemeritGraph& graph, double left = 0, double top = 0);

// The graph on one printed page. FileError when there is no printer.
// False when it did not print (core/services/PrintJob.h).
bool PrintDemeritGraph(ProgramState& s, const DemeritGraph& graph);

}  // namespace kvt
