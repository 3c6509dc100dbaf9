#include "printing/taskmanager/TardyLists.h"

#include <string>

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/Text.h"
#include "platform/print/Printer.h"
#include "core/services/PortCalls.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kHeaderLeft = 1000;

bool MarkedWith(const std::string& flags, const char* counts) {
  if (!HoldsChar(flags, '|')) return false;
  for (const char* c = counts; *c; ++c)
    if (HoldsChar(flags, *c)) return true;
  return false;
}

// Each student whose tardy marks hold one of counts, as CurrentRecord.
template <class F>
void EachMarked(ProgramState& s, const char* counts, F&& print) {
  CoreState& c = s.core;
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
    ReadCurrentRecord(s, n);
    if (MarkedWith(c.CurrentRecord.FlagRegister(), counts)) print();
  }
}

void PrintHeaderPage(ProgramState& s, Printer& p) {
  PrintSetup(s, p);
  p.Font.size = FontSizeFromText(s.core.kvt.HeaderFontSize);
  p.CurrentX = kHeaderLeft;
  PrintLine(p, "Third Tardy List for " + s.dates.ShortDate(SchoolToday(s)));
  p.Font.size = FontSizeFromText(s.core.kvt.SlipFontSize);
  PrintLine(p, "");
  PrintRuleLine(s, p);
  PrintLine(p, "");
}

}  // namespace

static void PrintTardyListsPages(ProgramState& s) {
  Printer& p = s.host->printer();
  const StudentPass pass(s);
  PrintHeaderPage(s, p);
  EachMarked(s, "34", [&] { OpenWindow(s, s.ports.printing.thirdTardy); });
  p.EndDoc();
  s.printing.ReportWindowDays = kTardyReportDays;
  EachMarked(s, "56*", [&] { OpenWindow(s, s.ports.printing.printDayReport, std::string("Tardy Report")); });
  s.core.CurrentRecordNo = 0;
}

bool PrintTardyLists(ProgramState& s) {
  return PrintJob(s, PrintTitle{"Tardy Lists"}, [&] { PrintTardyListsPages(s); });
}

}  // namespace kvt
