/*
 * Places text and rules on a page by setting the printer's pen, CurrentX and CurrentY, around each
 * print. Page width and bottom come from s.core.kvt, so those must be set before the placing
 * helpers are used. PrintPageFooter ends in PageBreak, so its caller must not break the page
 * again.
 */
#include "core/services/PageHelpers.h"

#include "core/settings/FullNetworking.h"
#include "platform/fs/PrintZones.h"
#include "platform/print/Printer.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kRuleRise = 18;     // PrintRule sits this far above the pen
constexpr double kFooterRise = 64;   // the footer rule above PageBottom
constexpr double kFooterDrop = 16;   // the footer text below PageBottom

void BlankLines(Printer& p, int count) {
  for (int i = 0; i < count; ++i) p.Print(" ");
}

double PageWidth(const ProgramState& s) { return s.core.kvt.PageWidth; }

}  // namespace

void PrintSetup(ProgramState& s, Printer& p) {
  p.Font.name = "times new roman";
  SetSimplex(s, p);
  for (int i = 0; i < 4; ++i) p.Print("");
  s.core.kvt.HeaderFontSize = "14";
  s.core.kvt.SlipFontSize = "12";
}

void PrintLine(Printer& p, const std::string& text) { p.Print(text, true); }

void PrintText(Printer& p, const std::string& text) { p.Print(text, false); }

void PrintTextAt(Printer& p, double x, const std::string& text) {
  p.CurrentX = x;
  p.Print(text, false);
}

void PrintIndented(Printer& p, const std::string& text) {
  p.CurrentX = kIndent;
  p.Print(text, false);
}

void PrintIndentedRule(ProgramState& s, Printer& p, const std::string& text) {
  p.CurrentX = kIndent;
  p.Print(text, true);
  PrintRule(s, p, kIndent);
}

void PrintCentred(ProgramState& s, Printer& p, const std::string& text) {
  // Width 1000 and text 200 wide start at 400. The width is measured as the printer stands, so the
  // font must be set before the call.
  p.CurrentX = (PageWidth(s) - p.TextWidth(text)) / 2;
  p.Print(text, true);
}

void PrintCentredText(ProgramState& s, Printer& p, const std::string& text) {
  p.CurrentX = (PageWidth(s) - p.TextWidth(text)) / 2;
  p.Print(text, false);
}

void PrintRight(ProgramState& s, Printer& p, const std::string& text) {
  p.CurrentX = PageWidth(s) - p.TextWidth(text);
  p.Print(text, true);
}

// Meant for just after a printed line, when the pen is already below it: at CurrentY 100 the rule
// is drawn at 82. The pen then returns to the left edge at its old height, so the next print is
// not displaced.
void PrintRule(ProgramState& s, Printer& p, double x) {
  const double y = p.CurrentY;
  p.Line(x, y - kRuleRise, PageWidth(s) - kRuleRightGap, y - kRuleRise, kBlack);
  p.CurrentX = 0;
  p.CurrentY = y;
}

void PrintRuleLine(ProgramState& s, Printer& p) {
  p.Line(p.CurrentX, p.CurrentY, PageWidth(s), p.CurrentY, kBlack);
  p.CurrentX = 0;
}

void PrintTopMargin(Printer& p) {
  BlankLines(p, 6);
  // The pen returns to the top, so the blank lines add no height to what follows.
  p.CurrentY = 0;
}

void PageBreak(ProgramState& s, Printer& p, bool last) {
  if (last) {
    // Ending here keeps a blank page from following the last one.
    p.EndDoc();
    return;
  }
  p.NewPage();
  SetSimplex(s, p);
  PrintTopMargin(p);
}

void PrintPageFooter(ProgramState& s, Printer& p, int page, bool last) {
  const double bottom = s.core.kvt.PageBottom;
  p.Font.bold = false;
  // With PageBottom 1000 the rule lies at 936 and the text at 1016. The rule starts at whatever
  // CurrentX the caller left.
  p.CurrentY = bottom - kFooterRise;
  PrintRuleLine(s, p);
  p.CurrentY = bottom + kFooterDrop;
  p.Print(SchoolNameShown(s), false);
  // A page of 0 or less prints no number and leaves registers.q as it was.
  if (page > 0) {
    const std::string number = "page " + Str(page);
    p.CurrentX = PageWidth(s) - p.TextWidth(number);
    p.Print(number, true);
    s.core.registers.q = number;
  }
  PageBreak(s, p, last);
}

void SetSimplex(ProgramState& s, Printer& p) {
  // Without a file OverRideDPX in the current folder the printer's duplex setting is left alone.
  if (!s.fs.FileExists("OverRideDPX")) return;
  try {
    if (p.Duplex() != kSimplex) p.SetDuplex(kSimplex);
  } catch (const FileError&) {
    // A printer without a duplex setting prints as it does.
  }
}

}  // namespace kvt
