/*
 * Prints a copy of the page's values taken from the controls, so edits not yet saved are included.
 * School settings come first, then the switches, the photo option and the grades on the short
 * window. Lines for controls that the page doesn't show are left out.
 */
#include "siteeditor/options4/Options4Print.h"

#include "core/services/PageHelpers.h"
#include "siteeditor/SitePagePrint.h"

namespace kvt {
namespace {

// Takes two lines, the label and then the value behind a tab, so a long path has a line to itself.
void PrintValue(Printer& p, const std::string& label, const std::string& value) {
  PrintIndented(p, label);
  PrintLine(p, "");
  PrintIndented(p, "\t" + value);
  PrintLine(p, "");
}

}  // namespace

void PrintOptions4(ProgramState& s, Printer& p, const Options4Printed& page) {
  PrintIndented(p, "Options Group 4");
  PrintLine(p, "");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "This School's Settings");
  PrintValue(p, "School Name: ", page.school);
  PrintValue(p, "Postal Code: ", page.postalCode);
  PrintLine(p, "");
  PrintSetting(p, OnOffText(page.fullNetworking), "Full Networking Option  [ON/OFF]");
  PrintLine(p, "");
  if (page.versionShown) {
    PrintSetting(p, OnOffText(page.versionOn), "Skip New Version Override [ON/OFF]");
    PrintLine(p, "");
  }
  if (page.tardyShown) {
    PrintSetting(p, OnOffText(page.tardyOn), page.tardyCaption + " [ON/OFF]");
    PrintLine(p, "");
  }
  PrintSetting(p, OnOffText(page.photos), "Student Photo Option  [ON/OFF]");
  // The paths matter only with photos on; with photos off they are not printed, even if the boxes
  // hold text.
  if (page.photos) {
    PrintValue(p, "Path to Photo cross ref. file: ", page.xrefPath);
    PrintValue(p, "Path to Photo files: ", page.photoPath);
  }
  for (int k = 0; k < 3; ++k) PrintLine(p, "");
  PrintIndentedRule(s, p, "Grades on Short Window:");
  for (const auto& [caption, checked] : page.grades) PrintSetting(p, checked ? "YES" : "NO", caption + " [YES/NO]");
  PrintLine(p, "");
}

}  // namespace kvt
