/*
 * Computes a student's standing for a run of days around today and draws it as a bar graph.
 * BuildDemeritGraph gathers all the values first, so the drawing needs neither the record nor the
 * program state, and the same graph can go to the window or the printer. Positions are in twips,
 * with y growing downward from the given corner; heights are therefore subtracted from the base
 * line.
 */
#include "analysis/DemeritHistory.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "core/services/PrintJob.h"
#include "core/standing/Standing.h"
#include "data/StudentRecord.h"
#include "platform/clock/Date.h"
#include "platform/print/Printer.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The measures fit together: the last of 29 bars starts at 360 + 28 * 300 = 8760 and ends at 8910,
// where the level lines end.
constexpr double kBase = 3510, kStep = 300, kFirstBar = 360, kBarWidth = 150, kTwipsPerDemerit = 20;
constexpr double kLineEnd = 8910, kHatchGap = 60;

// A downward diagonal hatch inside the box, as lines (both surfaces draw them).
void Hatch(DrawingSurface& g, double x1, double y1, double x2, double y2, Color colour) {
  const double width = x2 - x1, height = y2 - y1;
  // A negative k starts a line down the left edge, a positive one along the top, and each runs at
  // 45 degrees to the nearer edge. In a box 150 wide and 90 high, k = -30 starts 30 below the top
  // and runs 60.
  for (double k = -height; k < width; k += kHatchGap) {
    const double sx = x1 + std::max(k, 0.0), sy = y1 + std::max(-k, 0.0);
    const double run = std::min(x2 - sx, y2 - sy);
    if (run > 0) g.Line(sx, sy, sx + run, sy + run, colour);
  }
}

void TextAt(DrawingSurface& g, double x, double y, const std::string& text, Color colour) {
  g.CurrentX = x;
  g.CurrentY = y;
  g.ForeColor = colour;
  g.Print(text);
}

}  // namespace

// The array has a fixed size above 0, so there is always an element to point at.
long DemeritGraph::Largest() const { return *std::max_element(counts.begin(), counts.end()); }

std::optional<DemeritGraph> BuildDemeritGraph(ProgramState& s, const StudentRecord& record) {
  DemeritGraph graph;
  graph.studentName = record.Name();
  const SiteTables& site = s.core.site;
  graph.levelOneMax = site.LevelOneMax;
  graph.levelTwoMax = site.LevelTwoMax;
  graph.levelThreeMax = site.LevelThreeMax;
  for (std::size_t level = 0; level < 4; ++level) graph.levelTitles[level] = site.LevelTitles[level + 1];
  const int today = TodayDayNumber(s);
  const Date todayDate = SchoolToday(s);
  for (int i = 0; i < kHistoryDays; ++i) {
    // i = 0 is 14 days ago, 14 is today and 28 is 14 days ahead. One day that cannot be computed
    // gives up the whole graph.
    const std::optional<StandingValues> day = StandingAsOf(s, record, today - kDaysEachSide + i);
    if (!day) return std::nullopt;
    graph.counts[static_cast<std::size_t>(i)] = day->demerits;
    graph.dayOfMonth[static_cast<std::size_t>(i)] = AddDays(todayDate, i - kDaysEachSide).day;
  }
  return graph;
}

Color BarColour(const DemeritGraph& graph, long count) {
  // The limits are inclusive and must rise for the tests to work in this order. With 10, 20 and
  // 30, a count of 10 is green, 11 blue and 31 red.
  if (count <= graph.levelOneMax) return kGraphGreen;
  if (count <= graph.levelTwoMax) return kGraphBlue;
  if (count <= graph.levelThreeMax) return kGraphYellow;
  return kGraphRed;
}

double DayNumberTop(const DemeritGraph& graph) {
  const long largest = graph.Largest();
  // 3200 lies 310 above the base line, which leaves room for the digits over the bar. With a third
  // limit of 30, a largest count of 12 gives 2600 and 40 gives 2400; from 50 on the result stays
  // at 2200, below the headings.
  if (largest < graph.levelThreeMax) return 3200 - kTwipsPerDemerit * static_cast<double>(graph.levelThreeMax);
  const double y = 3200 - kTwipsPerDemerit * static_cast<double>(largest);
  return y < 2201 ? 2200 : y;
}

void DrawDemeritGraph(DrawingSurface& g, const DemeritGraph& graph, double left, double top) {
  const FontSpec font = g.Font;
  // Line spacing comes from the surface's current font, so the font must be set before the call.
  const double line = g.TextHeight();
  TextAt(g, left + 360, top + 200, "Demerit History for " + graph.studentName, kBlack);
  TextAt(g, left + 360, top + 500, "Past Dates and Demerits are shown in black.", kBlack);
  TextAt(g, left + 360, top + 500 + line, "Projected Dates and Demerits are shown in gray.", kGraphGrey);
  TextAt(g, left + 360, top + 500 + 2 * line,
         std::to_string(graph.dayOfMonth[kDaysEachSide]) + " is today.", kGraphBlue);

  const auto levelY = [&](long limit) { return top + kBase - kTwipsPerDemerit * static_cast<double>(limit); };
  g.Line(left + kFirstBar, levelY(graph.levelOneMax), left + kLineEnd, levelY(graph.levelOneMax), kGraphBlue);
  g.Line(left + kFirstBar, levelY(graph.levelTwoMax), left + kLineEnd, levelY(graph.levelTwoMax), kGraphYellow);
  g.Line(left + kFirstBar, levelY(graph.levelThreeMax), left + kLineEnd, levelY(graph.levelThreeMax), kGraphRed);
  g.Line(left + kFirstBar, top + kBase, left + kLineEnd, top + kBase, kGraphGrey);

  const double dayTop = top + DayNumberTop(graph);
  for (int i = 0; i < kHistoryDays; ++i) {
    const long v = graph.counts[static_cast<std::size_t>(i)];
    const double x0 = left + kFirstBar + kStep * i;
    const Color colour = BarColour(graph, v);
    // The extra 10 keeps a count of 0 visible as a thin bar; 12 demerits give a bar 250 high.
    const double barTop = top + kBase - 10 - kTwipsPerDemerit * static_cast<double>(v);
    const bool coming = i > kDaysEachSide;
    // Past days and today are filled; a coming day gets only the outline here and its hatch next.
    g.Box(x0, barTop, x0 + kBarWidth, top + kBase, colour, !coming);
    if (coming) Hatch(g, x0, barTop, x0 + kBarWidth, top + kBase, colour);
    const Color text = i == kDaysEachSide ? kGraphBlue : (coming ? kGraphGrey : kBlack);
    // A single digit is moved 25 to the right, nearer the middle of its bar.
    const double x = v < 10 ? x0 + 25 : x0;
    TextAt(g, x, top + 3700, std::to_string(v), text);
    if (i == 0)
      TextAt(g, x0, top + 3700 + line, graph.Largest() < 99 ? "[Demerits]" : "[Demerits - Maximum shown 99 per day]",
             kBlack);
    const int day = graph.dayOfMonth[static_cast<std::size_t>(i)];
    TextAt(g, day < 10 ? x0 + 25 : x0, dayTop, std::to_string(day), coming ? kGraphGrey : kBlack);
  }

  // The level legend, coloured as the bars are.
  const Color legend[4] = {kGraphGreen, kGraphBlue, kGraphYellow, kGraphRed};
  const double legendX[4] = {360, 2400, 4560, 6840};
  for (std::size_t level = 0; level < 4; ++level) {
    const double x = left + legendX[level];
    g.Box(x, top + 4920, x + 1935, top + 4920 + line + 30, legend[level], true);
    const std::string& title = graph.levelTitles[level];
    const double width = g.TextWidth(title);
    // The title is centred in its 1935 wide box: one 935 wide starts 500 in, and one wider than
    // the box starts at its left edge.
    TextAt(g, x + std::max(0.0, (1935 - width) / 2), top + 4935, title, level == 1 ? kWhite : kBlack);
  }
  g.Font = font;
  g.ForeColor = kBlack;
}

static void PrintDemeritGraphPages(ProgramState& s, const DemeritGraph& graph) {
  Printer& p = s.host->printer();
  p.RequireInstalled();
  // The default font replaces whatever an earlier job left, as the drawing takes its line height
  // from it.
  p.Font = FontSpec{};
  DrawDemeritGraph(p, graph, 1000, 1440);
  p.EndDoc();
}

bool PrintDemeritGraph(ProgramState& s, const DemeritGraph& graph) {
  return PrintJob(s, PrintTitle{"Demerit History"}, [&] { PrintDemeritGraphPages(s, graph); });
}

}  // namespace kvt
