#pragma once
// One page of the site editor printed: the common header, the page's own
// lines, the footer that ends the print job.

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;
class Printer;

// Prints the page's settings below the header, without starting or ending the job.
using PagePrinter = std::function<void(ProgramState&, Printer&)>;

void PrintSitePage(ProgramState& s, Printer& p, int tab, const PagePrinter& page);

// A setting line of the option pages: the value at the indent, then a tab
// and its label.
void PrintSetting(Printer& p, const std::string& value, const std::string& label);
inline const char* OnOffText(bool on) { return on ? "ON" : "OFF"; }

}  // namespace kvt
