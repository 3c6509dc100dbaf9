/*
 * Takes a snapshot of the options in force and lays it out line by line on a printer.
 * Options2InForce does all the reading of settings; PrintOptions2 works from the page it is
 * handed, so what is printed is what was gathered, even if the settings change between the two
 * calls. FittedCaption stands apart from both and needs only a text, a width and a way to measure.
 */
#include "siteeditor/options2/Options2Print.h"

#include "core/services/PageHelpers.h"
#include "platform/fs/FieldInput.h"
#include "platform/print/Printer.h"
#include "siteeditor/SitePagePrint.h"
#include "platform/text/ByteText.h"
#include "siteeditor/options2/DateToBeServed.h"
#include "state/ProgramState.h"

namespace kvt {
// After the first cut, a pass takes off the three dots and one more letter: "Detention" becomes
// "Deten...", then "Dete...". A title of three characters or fewer comes back whole, even when it
// is too wide.
std::string FittedCaption(std::string title, double width, const std::function<double(const std::string&)>& measure) {
  // "..." is as short as a cut title gets, however narrow the box.
  while (title.size() > 3 && measure(title) > width) title = title.substr(0, title.size() > 4 ? title.size() - 4 : 0) + "...";
  return title;
}

Options2Printed Options2InForce(ProgramState& s) {
  Options2Printed page{Options2FromSettings(s.core.site), DateToBeServedOn(s), {}};
  // The table's stage rows are counted from 1 and the captions from 0, so row 1 fills captions[0].
  for (int n = 1; n <= kMessageStages; ++n)
    page.captions[static_cast<std::size_t>(n - 1)] = s.core.site.ConsequenceTable[static_cast<std::size_t>(n)][0];
  return page;
}

void PrintOptions2(ProgramState& s, Printer& p, const Options2Printed& page) {
  const Options2Fields& f = page.fields;
  PrintIndented(p, "Options Group 2");
  PrintLine(p, "");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Triggered Detention settings:");
  PrintSetting(p, OnOffText(f.triggered), "More than one minor infraction triggers a detention - Option  [ON/OFF]");
  PrintSetting(p, f.triggered ? LTrim(f.triggerCount) : "n/a", "Minor events to trigger a detention");
  PrintSetting(p, !f.triggered ? "n/a" : f.progressive ? "YES" : "NO",
          "Triggered Detention is Progressive [YES=Progressive/NO=Non-Progressive]");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Miscellaneous settings:");
  PrintIndented(p, "Text for Minor Infraction Type: ");
  PrintLine(p, "");
  PrintIndented(p, "\t" + f.minorWord);
  PrintLine(p, "");
  PrintIndented(p, f.fading);
  PrintLine(p, "\tNumber of days in fading window " + std::string(Val(f.fading) == 0 ? "(0 means no fading)" : ""));
  PrintSetting(p, OnOffText(f.counselor), "Counseleor Alert Option  [ON/OFF]");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Special Messages on Report To Detention Slips");
  PrintSetting(p, OnOffText(page.dateToBeServed),
          "Date To Be Served Option  [ON/OFF] (if 'ON' this overrides the following settings)");
  PrintIndented(p, "Special Message Text: ");
  PrintLine(p, "");
  PrintIndented(p, "\t" + (page.dateToBeServed ? std::string("n/a") : f.message));
  PrintLine(p, "");
  for (int n = 1; n <= kMessageStages; ++n) {
    const std::size_t k = static_cast<std::size_t>(n - 1);
    // A stage without a title is left out, but the others keep their numbers: with stage 3 blank,
    // stage 4 still prints as 4.
    if (page.captions[k].empty()) continue;
    // Date To Be Served wins over everything; otherwise YES needs both a message in use and this
    // stage chosen.
    const std::string value = page.dateToBeServed ? "n/a" : (!f.none && f.stages[k]) ? "YES" : "NO";
    PrintSetting(p, value, "Include text for stage " + std::to_string(n) + " - " + page.captions[k] + " [YES/NO]");
  }
}

}  // namespace kvt
