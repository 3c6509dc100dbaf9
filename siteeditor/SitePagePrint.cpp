/*
 * Puts one editor page on paper as a complete job: setup, top margin and four blank lines, a
 * heading chosen by the tab, the page's own lines from the callback, then the footer.
 */
#include "siteeditor/SitePagePrint.h"

#include "core/services/PageHelpers.h"
#include "platform/print/Printer.h"
#include "siteeditor/SiteEditorPages.h"

namespace kvt {

void PrintSetting(Printer& p, const std::string& value, const std::string& label) {
  PrintIndented(p, value);
  PrintLine(p, "\t" + label);
}

void PrintSitePage(ProgramState& s, Printer& p, int tab, const PagePrinter& page) {
  PrintSetup(s, p);
  PrintTopMargin(p);
  SetSimplex(s, p);
  for (int k = 0; k < 4; ++k) PrintLine(p, "");
  p.CurrentX = kIndent;
  // The staff list is not a setting of the level scheme.
  if (tab != kStaffCodesTab) PrintLine(p, "Quorin Level Settings");
  if (tab == kInfractionsTab || tab == kMinorsTab) {
    PrintIndentedRule(s, p, tab == kInfractionsTab ? "List of Codes, Demerits and Infractions"
                                                   : "List of Codes, Demerits and Minor/TimeOuts");
    PrintLine(p, "");
    PrintIndented(p, "+ indicates fading infraction");
    PrintLine(p, "");
    PrintIndented(p, "^ indicates automatic call home");
    PrintLine(p, "");
  }
  // An empty callback leaves just the heading and the footer on paper; calling an empty
  // std::function would throw.
  if (page) page(s, p);
  PrintPageFooter(s, p, 0, true);
}

}  // namespace kvt
