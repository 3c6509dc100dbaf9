/*
 * Prints a stage table by placing each text at a fixed column position. PrintConsequenceList
 * writes the headings, two lines for each of the seven rows and then the legend, and sends nearly
 * all of it through Row, which places its cells and then ends the line. Headings, boxes and legend
 * bars share the same column constants, so they stay aligned when one is changed.
 */
#include "siteeditor/stages/StagesPrint.h"

#include <initializer_list>
#include <utility>

#include "core/services/PageHelpers.h"
#include "core/settings/FullNetworking.h"
#include "platform/print/Printer.h"

namespace kvt {
namespace {

constexpr double C0 = 1250, C1 = 1750, C2 = 2750, C3 = 3750, C4 = 4750, C5 = 5750;

void At(Printer& p, double x, const std::string& text) {
  p.CurrentX = x;
  PrintText(p, text);
}

// Positions are absolute, so a cell left out leaves a gap and does not shift the others.
void Row(Printer& p, std::initializer_list<std::pair<double, std::string>> cells) {
  for (const auto& [x, text] : cells) At(p, x, text);
  PrintLine(p, "");
}

std::string Box(bool on) { return on ? "[X]" : "[  ]"; }

}  // namespace

void PrintConsequenceList(ProgramState& s, Printer& p, const StageTable& t) {
  PrintIndented(p, "Stages of Consequence");
  PrintLine(p, "");
  PrintLine(p, "");
  Row(p, {{C1, "Once"}, {C3, "Auto"}, {C4, "Credit"}});
  Row(p, {{C1, "Only"}, {C2, "Active"}, {C3, "Report"}, {C4, "Mask"}, {C5, "Text"}});
  PrintRule(s, p, kIndent);
  PrintLine(p, "");
  for (int i = 0; i < kStageRowCount; ++i) {
    const StageRow& r = t[static_cast<std::size_t>(i)];
    // Does not end the line, so the stage number stands on the same line as the boxes that follow.
    At(p, C0, " " + std::to_string(i + 1));
    Row(p, {{C1, Box(r.once)}, {C2, Box(r.active)}, {C3, Box(r.autoReport)}, {C4, Box(r.credit)},
            {C5, "Title: " + r.title}});
    Row(p, {{C5, "Slip:  " + r.slip}});
    PrintLine(p, "");
  }
  // Each legend line has one bar fewer than the line above, so a bar runs down from each column to
  // its own explanation.
  Row(p, {{C1, " |"}, {C2, " |"}, {C3, " |"}, {C4, " '__ Items not cleared by \"Clear Slips\""}});
  Row(p, {{C1, " |"}, {C2, " |"}, {C3, " '__ Automatic 30 Report printed when student is assigned cons."}});
  Row(p, {{C1, " |"}, {C2, " '__ Stages currently in use at " + SchoolNameShown(s)}});
  Row(p, {{C1, " '__ Stages that will only be assigned once to each student"}});
}

}  // namespace kvt
