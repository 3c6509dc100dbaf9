/*
 * Prints the direct-assignment heading and then the items just as passed in, one tabbed line each,
 * so order and content are the caller's.
 */
#include "siteeditor/directs/DirectPrint.h"

#include "core/services/PageHelpers.h"
#include "platform/print/Printer.h"

namespace kvt {

void PrintDirectAdminAssign(ProgramState& s, Printer& p, const std::vector<std::string>& items) {
  p.CurrentX = kIndent;
  PrintLine(p, "Direct Administrative Assignment Infractions");
  PrintLine(p, "");
  PrintIndentedRule(s, p, "Direct Assignment Infraction List:");
  for (const std::string& item : items) PrintLine(p, "\t" + item);
}

}  // namespace kvt
