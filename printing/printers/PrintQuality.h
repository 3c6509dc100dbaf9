#pragma once
// Setting and testing the printer's print quality (frmPrintQuality). Each
// test is a printout of its own: it ends its document, so no test page
// waits to head the next report.

#include <optional>
#include <string>

namespace kvt {

class Printer;

inline constexpr const char* kQualityChosenLine = "this is simply a test";

// The quality of an option, draft (0) to high (3): -1 to -4.
int QualityOfOption(int option);

// "Done": the quality set and its line printed.
void PrintQualityChosen(Printer& p, int quality);

// "Test 4 Qualities": one page at each quality, -1 to -4, naming it.
void PrintFourQualities(Printer& p);

// The quality a typed code stands for: its numeric value, 0 for no number.
int QualityOfCode(const std::string& code);

// "Manual Test": the page of the typed code at its quality. False when the
// printer does not take that quality: nothing printed, the quality kept.
bool PrintManualQualityTest(Printer& p, const std::string& code);

// What the user is told when the printer does not take a code.
std::string RefusedQualityNotice(const std::string& code);

}  // namespace kvt
