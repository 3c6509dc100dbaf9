#include "siteeditor/options1/Options1Print.h"

#include "core/services/PageHelpers.h"
#include "platform/print/Printer.h"
#include "siteeditor/SitePagePrint.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

void Heading(ProgramState& s, Printer& p, const std::string& text) {
  PrintLine(p, "");
  PrintIndentedRule(s, p, text);
}

const char* YesNo(bool on) { return on ? "YES" : "NO"; }

}  // namespace

void PrintOptions1(ProgramState& s, Printer& p, const Options1Fields& f) {
  PrintIndented(p, "Options Group 1");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Quorin Level Demerit Range settings:");
  const long one = BoxNumber(f.max1), two = BoxNumber(f.max2);
  PrintSetting(p, one == 0 ? "0" : "0 - " + f.max1, "Demerits for QX1");
  PrintSetting(p, std::to_string(one + 1) + " -" + f.max2, "Demerits for QX2");
  PrintSetting(p, std::to_string(two + 1) + " -" + f.max3, "Demerits for QX3");
  PrintSetting(p, "> " + f.max3, "Demerits for QX4");
  Heading(s, p, "Quorin Level Aliases");
  const char* names[] = {"A.S.", "QX1", "QX2", "QX3", "QX4"};
  for (std::size_t k = 0; k < f.aliases.size(); ++k) PrintSetting(p, names[k], f.aliases[k]);
  Heading(s, p, "Non-Progressive Detention settings:");
  PrintSetting(p, OnOffText(f.nonProg), "Non-Progressive Option [ON/OFF] ");
  PrintSetting(p, f.nonProg ? f.nonProgDays : "n/a", "Days for Non-Prog. window");
  Heading(s, p, "Call Home Option settings:");
  PrintSetting(p, OnOffText(f.callHome), "Call Home Option  [ON/OFF]");
  PrintSetting(p, f.callHome ? f.callHomeEvents : "n/a", "Events to trigger call home request");
  PrintSetting(p, f.callHome ? f.callHomeDays : "n/a", "Days in call home window");
  Heading(s, p, "Short Window settings: (This feature applies to all students with an ! in their flag register)");
  PrintSetting(p, f.shortWindow, "Days in Short Window");
  Heading(s, p, "Miscellaneous settings:");
  PrintSetting(p, YesNo(f.groupRating), "Include group rating at bottom of lists  [YES/NO]");
  PrintSetting(p, YesNo(f.betterList), "Print lists of students who better their Quorin Level [YES/NO]");
  PrintSetting(p, f.copies, "Copies of attendance lists to print");
  PrintIndented(p, "Person in charge of displine: ");
  PrintLine(p, "");
  PrintIndented(p, "\t" + f.principal);
  PrintLine(p, "");
  PrintIndented(p, "Extra Line of Text on Welcome Back Slip:");
  PrintLine(p, "");
  PrintIndented(p, "\t" + (Trim(f.extraText).empty() ? std::string("(no extra text indicated)") : f.extraText));
  PrintLine(p, "");
  Heading(s, p, "Print Task Economy - Detention Slips settings: (either/or)");
  const bool paper = f.economy == PrintEconomy::SavePaper;
  PrintSetting(p, YesNo(paper), "Save Paper [YES/NO]");
  PrintSetting(p, YesNo(!paper), "Save Time [YES/NO]");
}

}  // namespace kvt
