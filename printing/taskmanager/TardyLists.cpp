/*
 * Prints the tardy printouts in two passes over the student records: first a list under one header
 * page for the marks "34", then a day report for each student with one of "56*". The first
 * document is ended before the second pass begins.
 */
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

// The flags must hold a '|' as well as one of the counts: for "34", "|4" matches but "4" alone
// does not. The positions do not matter.
bool MarkedWith(const std::string& flags, const char* counts) {
  if (!HoldsChar(flags, '|')) return false;
  for (const char* c = counts; *c; ++c)
    if (HoldsChar(flags, *c)) return true;
  return false;
}

// Each student whose tardy marks hold one of counts.
template <class F>
void EachMarked(ProgramState& s, const char* counts, F&& print) {
  // Record numbers start at 1 and StudentCount is itself a valid one.
  for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
    const StudentOnFile student = ReadStudent(s, n);
    if (MarkedWith(student.record.FlagRegister(), counts)) print(student);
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
  EachMarked(s, "34", [&](const StudentOnFile& student) { OpenWindow(s, s.ports.printing.thirdTardy, student.record); });
  p.EndDoc();
  // Set before the second pass, so the window of days is in place when the day reports open; it is
  // not put back afterwards.
  s.printing.ReportWindowDays = kTardyReportDays;
  EachMarked(s, "56*", [&](const StudentOnFile& student) {
    OpenWindow(s, s.ports.printing.printDayReport, student, std::string("Tardy Report"));
  });
}

bool PrintTardyLists(ProgramState& s) {
  return PrintJob(s, PrintTitle{"Tardy Lists"}, [&] { PrintTardyListsPages(s); });
}

}  // namespace kvt
