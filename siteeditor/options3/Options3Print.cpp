/*
 * Prints the page from a snapshot of its boxes, so ticks not yet saved appear as they stand. The
 * contact kinds are the exception: they are read from the stored settings in the program state.
 * Sections follow one pattern, a ruled heading and then indented lines, with a blank line between
 * sections.
 */
#include "siteeditor/options3/Options3Print.h"

#include "core/services/PageHelpers.h"
#include "platform/print/Printer.h"
#include "siteeditor/SitePagePrint.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void PrintItem3(Printer& p, const std::string& text) {
  PrintIndented(p, "\t" + text);
  PrintLine(p, "");
}

// With no option selected the text is empty, so the section keeps its heading above a blank
// indented line.
const char* SignaturePrinted(const std::optional<SignatureChoice>& c) {
  if (!c) return "";
  return *c == SignatureChoice::All ? "Printed on ALL" : *c == SignatureChoice::Auto ? "Printed on 30 DAY ONLY"
                                                                                    : "Printed on NONE";
}

}  // namespace

void PrintOptions3(ProgramState& s, Printer& p, const Options3Printed& page) {
  PrintIndented(p, "Options Group 3");
  PrintLine(p, "");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Include these Grades:");
  for (int box = 0; box < kGradeBoxes; ++box)
    if (page.fields.grades[static_cast<std::size_t>(box)]) PrintItem3(p, GradeBoxCaption(box));
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Parent/Guardian Signature Requested on Reports");
  PrintItem3(p, SignaturePrinted(page.fields.signature));
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Special Requests and Features");
  // Captions and ticks are paired by index, so both arrays must be filled in the same order.
  for (std::size_t k = 0; k < kPrintedOptions; ++k)
    PrintSetting(p, page.ticked[k] ? "YES" : "NO", page.captions[k] + " [YES/NO]");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Parent Contact List Items");
  for (const std::string& kind : s.core.kvt.ContactKinds) PrintItem3(p, kind);
}

}  // namespace kvt
