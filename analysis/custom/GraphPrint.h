#pragma once
// The custom data graph on paper: labels, counts and bars drawn as filled
// boxes in the chosen colour's three shades, page headings and footers, the
// total, and on a sorted graph the quarter marks. Drawn from the graph's
// rows, never from a picture of the window.

#include <string>
#include <vector>

#include "analysis/custom/GraphRows.h"
#include "platform/print/Surface.h"

namespace kvt {

struct ProgramState;
class Printer;

struct GraphColour {
  const char* caption;
  Color top, middle, bottom;
};
inline constexpr int kGraphColours = 7, kBarsBlue = 2;
extern const GraphColour kGraphColour[kGraphColours];

struct GraphPrintout {
  GraphRows rows;
  std::string title;
  bool titleEdited = false;
  bool sorted = false;  // the quarter marks print only then
  int colour = kBarsBlue;
};

// The title's heading (before its first ":") and its filter line (from the
// second character after it); an edited title, or one without ":", is all
// heading.
std::pair<std::string, std::string> GraphTitleParts(const std::string& title, bool edited);
// A date and time as the system writes them, without the seconds.
std::string WithoutSeconds(const std::string& dateTime);

// The pages drawn on the printer, the document ended.
void PrintGraphPages(ProgramState& s, Printer& p, const GraphPrintout& graph);
// One print job; false (told) when it did not print.
bool PrintGraph(ProgramState& s, const GraphPrintout& graph);

}  // namespace kvt
