/*
 * Prints a list of code items in four columns, then a three-line legend whose bars point up to the
 * first three.
 */
#include "siteeditor/infractions/InfractionPrint.h"

#include "core/services/PageHelpers.h"
#include "platform/print/Printer.h"

namespace kvt {
namespace {

constexpr double kColumns[] = {750, 1050, 1350, 1650};

void At(Printer& p, int column, const std::string& text) {
  p.CurrentX = kColumns[column];
  PrintText(p, text);
}

// Bars under the first `bars` columns, then the caption from the last bar.
void LegendLine(Printer& p, int bars, const std::string& caption) {
  for (int k = 0; k < bars; ++k) At(p, k, " |");
  p.CurrentX = kColumns[bars - 1];
  PrintLine(p, caption);
}

}  // namespace

void PrintInfractions(ProgramState&, Printer& p, const std::vector<std::string>& items) {
  PrintLine(p, "");
  for (const std::string& item : items) {
    // Padding to four characters keeps the substr calls in range: "A" prints its code, two blanks
    // and an empty text instead of throwing. Character 1 is not printed.
    const std::string padded = item.size() < 4 ? item + std::string(4 - item.size(), ' ') : item;
    At(p, 0, padded.substr(0, 1));
    At(p, 1, padded.substr(2, 1));
    At(p, 2, padded.substr(3, 1));
    p.CurrentX = kColumns[3];
    PrintLine(p, padded.substr(4));
  }
  PrintLine(p, "");
  // The longest line comes first, so each bar runs unbroken from its caption up to its column.
  LegendLine(p, 3, " '__ Fading/Call Home Flag");
  LegendLine(p, 2, " '__ Demerits for Infraction");
  LegendLine(p, 1, " '__ Infraction Entry Code");
}

}  // namespace kvt
