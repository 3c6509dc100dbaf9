/*
 * Prints a heading with the number of codes and then the codes column by column, using the column
 * count and length from StaffPrintColumns.
 */
#include "siteeditor/staff/StaffPrint.h"

#include "core/services/PageHelpers.h"
#include "platform/print/Printer.h"
#include "siteeditor/staff/StaffCodes.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kFirstColumn = 1000, kColumnStep = 1000;  // twips

}  // namespace

void PrintStaffCodes(ProgramState& s, Printer& p, const std::vector<std::string>& codes) {
  p.Font.size = FontSizeFromText(s.core.kvt.HeaderFontSize);
  PrintCentred(s, p, std::to_string(codes.size()) + " Current Active Teacher Codes");
  p.Font.size = FontSizeFromText(s.core.kvt.SlipFontSize);
  PrintCentred(s, p, "printed on " + s.core.dt);
  PrintCentred(s, p, std::string(80, '_'));
  PrintLine(p, " ");
  const StaffColumns layout = StaffPrintColumns(static_cast<int>(codes.size()));
  const double top = p.CurrentY;
  for (std::size_t k = 0; k < codes.size(); ++k) {
    // 13 codes make two columns of 7, so k = 7 is in column 1 at 1000 + 1000 = 2000 twips and
    // starts again from top. With no codes perColumn is 0, but the loop is then not entered.
    const std::size_t column = k / static_cast<std::size_t>(layout.perColumn);
    if (k % static_cast<std::size_t>(layout.perColumn) == 0) p.CurrentY = top;
    p.CurrentX = kFirstColumn + static_cast<double>(column) * kColumnStep;
    PrintLine(p, codes[k]);
  }
}

}  // namespace kvt
