/*
 * Turns options and typed codes into printer quality numbers and prints the test pages for them.
 * Each print function sets the quality before its first line of text, so the page comes out at
 * that quality, and finishes with EndDoc.
 */
#include "printing/printers/PrintQuality.h"

#include <cmath>

#include "core/services/PageHelpers.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PrintZones.h"
#include "platform/print/Printer.h"

namespace kvt {

int QualityOfOption(int option) { return -(option + 1); }

void PrintQualityChosen(Printer& p, int quality) {
  p.SetPrintQuality(quality);
  PrintLine(p, kQualityChosenLine);
  p.EndDoc();
}

void PrintFourQualities(Printer& p) {
  for (int n = 1; n <= 4; ++n) {
    p.SetPrintQuality(-n);
    PrintLine(p, "The quality of this page is" + Str(n) + " ");
    p.NewPage();
  }
  p.EndDoc();
}

// Text that is no usable number gives 0. The range is tested before rounding because the cast to
// int could not hold a larger value; "2.6" gives 3.
int QualityOfCode(const std::string& code) {
  const double v = Val(code);
  if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0) return 0;
  return static_cast<int>(std::lround(v));
}

bool PrintManualQualityTest(Printer& p, const std::string& code) {
  p.RequireInstalled();
  try {
    // Set before anything is printed, so a refused code leaves no half-made document.
    // RequireInstalled stands outside the try, so its own error goes on to the caller and is not
    // taken for a refusal.
    p.SetPrintQuality(QualityOfCode(code));
  } catch (const FileError&) {
    return false;
  }
  PrintLine(p, "");
  p.Font.name = "times";
  p.Font.size = 14;
  for (int k = 0; k < 6; ++k) PrintLine(p, " ");
  PrintLine(p, "Testing code: " + code);
  p.NewPage();
  p.EndDoc();
  return true;
}

std::string RefusedQualityNotice(const std::string& code) {
  return "Your printer does not take the print quality code \"" + code +
         "\". Try -1 (draft) to -4 (high), or a resolution in dots per inch such as 300.";
}

}  // namespace kvt
