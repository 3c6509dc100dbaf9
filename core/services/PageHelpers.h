#pragma once
// The page routines every printout shares. Positions are twips on the
// printer's page; callers set fonts and sizes and print line by line,
// calling PrintPageFooter(last = false) once CurrentY has passed
// PageBottom and PrintPageFooter(last = true) after the last page. Texts
// are printed as given: no blanks added, no lines broken, nothing clipped.

#include <string>

namespace kvt {

struct ProgramState;
class Printer;

inline constexpr double kIndent = 750;        // twips
inline constexpr double kRuleRightGap = 500;  // PrintRule stops this far from PageWidth

// Times New Roman, simplex when OverRideDPX asks for it, four empty lines;
// HeaderFontSize "14" and SlipFontSize "12".
void PrintSetup(ProgramState& s, Printer& p);

void PrintLine(Printer& p, const std::string& text);  // with a line end
void PrintText(Printer& p, const std::string& text);  // without
void PrintTextAt(Printer& p, double x, const std::string& text);  // without, from x
void PrintIndented(Printer& p, const std::string& text);
// An indented heading underlined to the right margin.
void PrintIndentedRule(ProgramState& s, Printer& p, const std::string& text);
void PrintCentred(ProgramState& s, Printer& p, const std::string& text);
void PrintCentredText(ProgramState& s, Printer& p, const std::string& text);
void PrintRight(ProgramState& s, Printer& p, const std::string& text);

// A rule from x to PageWidth - 500, 18 twips above CurrentY; the pen ends
// at the left edge, CurrentY unchanged.
void PrintRule(ProgramState& s, Printer& p, double x);
// A rule from the pen to PageWidth at CurrentY; the pen ends at the left edge.
void PrintRuleLine(ProgramState& s, Printer& p);
// Six lines of one blank, then back to the top of the page.
void PrintTopMargin(Printer& p);

// last: the document goes to the printer. Otherwise a new page, simplex
// again when asked for, and its top margin.
void PageBreak(ProgramState& s, Printer& p, bool last);
// The rule above the footer, the school's name and (page > 0) "page  n"
// right-aligned on the same line, then PageBreak(last).
void PrintPageFooter(ProgramState& s, Printer& p, int page, bool last);

// One-sided printing while the marker OverRideDPX is in the data folder;
// a printer without a duplex setting is left as it is.
void SetSimplex(ProgramState& s, Printer& p);

}  // namespace kvt
