/*
 * Converts the additional consequence names between table rows, edit boxes and section lines, and
 * prints them. An unused row is stored as "xxx" and shown as the not-used text, and the section
 * lines turn that text back into "xxx", so a row shown and saved untouched keeps its stored form.
 */
#include "siteeditor/additionals/Additionals.h"

#include "core/services/PageHelpers.h"
#include "core/settings/SiteFile.h"
#include "platform/print/Printer.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kUnusedRow = "xxx";

const std::string& Title(const ProgramState& s, int row) {
  return s.core.site.ConsequenceTable[static_cast<std::size_t>(row)][0];
}

}  // namespace

std::string AdditionalShown(const std::string& name) { return name == kUnusedRow ? kAdditionalNotUsed : name; }

std::vector<std::string> AdditionalsSectionLines(const std::array<std::string, kAdditionalRows>& boxes) {
  std::vector<std::string> lines{kDirectsMarker};
  // An unused box still gives a line, so the names after it keep their positions: ten lines with
  // the marker.
  for (const std::string& box : boxes) lines.push_back(box.empty() || box == kAdditionalNotUsed ? kUnusedRow : box);
  return lines;
}

// The stored names: a page whose changes were not saved prints what is in force.
void PrintSpecialConsequences(ProgramState& s, Printer& p) {
  p.CurrentX = kIndent;
  PrintLine(p, "Direct Administrative Assingment Consequences");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Regular Consequences:");
  for (int row = 1; row <= kRegularStages; ++row) PrintLine(p, "\t" + Title(s, row));
  PrintLine(p, "");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Special Direct Assignment Consequences:");
  for (int row = kFirstAdditionalRow; row < kFirstAdditionalRow + kAdditionalRows; ++row)
    PrintLine(p, "\t" + Title(s, row));
}

}  // namespace kvt
