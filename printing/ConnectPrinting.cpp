/*
 * Connects the printing windows and print functions to the rest of the program. It registers a
 * factory for each window with the forms registry, then fills the function slots of the printing
 * port, so that callers reach printing through the port without including these headers. Most
 * slots are thin lambdas that fix an argument, choose a report or adapt a parameter, and they work
 * on the state handed to them at the call.
 */
#include "printing/reports/ReportRequests.h"
#include "printing/ConnectPrinting.h"

#include <memory>

#include "core/services/PrintJob.h"
#include "printing/awards/frmAwardSlip.h"
#include "printing/bettered/BetteredList.h"
#include "printing/clearing/ClearDetentionSlips.h"
#include "printing/confirmations/frmConfirmationManager.h"
#include "printing/levels/windows/frmQuorinLevelLists.h"
#include "printing/levels/windows/frmQuorinLevelTable.h"
#include "printing/lists/AttendanceLists.h"
#include "printing/printers/PrintProgress.h"
#include "printing/printers/windows/frmPrintCancel.h"
#include "printing/printers/windows/frmPrintQuality.h"
#include "printing/printers/windows/frmSelectPrinter.h"
#include "core/services/PortCalls.h"
#include "core/services/SortFile.h"
#include "printing/reports/AutoReports.h"
#include "printing/reports/NotePrintout.h"
#include "printing/reports/StudentReport.h"
#include "printing/reports/windows/frmGroupReports.h"
#include "printing/reports/windows/frmReportOptions.h"
#include "printing/slips/PrintSlips.h"
#include "printing/windows/frmTaskManager.h"
#include "state/ProgramState.h"

namespace kvt {

void ConnectPrinting(ProgramState& s) {
  // Without a forms registry the windows are skipped, but the port below is filled all the same.
  if (s.forms) {
    // The factories keep references to this host and to s, so both must outlive the registry's use
    // of them.
    ui::Host& host = s.forms->host();
    s.forms->Register<frmTaskManager>([&host, &s] { return std::make_unique<frmTaskManager>(host, s); });
    s.forms->Register<frmReportOptions>([&host, &s] { return std::make_unique<frmReportOptions>(host, s); });
    s.forms->Register<frmGroupReports>([&host, &s] { return std::make_unique<frmGroupReports>(host, s); });
    s.forms->Register<frmConfirmationManager>(
        [&host, &s] { return std::make_unique<frmConfirmationManager>(host, s); });
    s.forms->Register<frmAwardSlip>([&host, &s] { return std::make_unique<frmAwardSlip>(host, s); });
    s.forms->Register<frmQuorinLevelTable>([&host, &s] { return std::make_unique<frmQuorinLevelTable>(host, s); });
    s.forms->Register<frmSelectPrinter>([&host, &s] { return std::make_unique<frmSelectPrinter>(host, s); });
    s.forms->Register<frmQuorinLevelLists>([&host, &s] { return std::make_unique<frmQuorinLevelLists>(host, s); });
    s.forms->Register<frmPrintQuality>([&host, &s] { return std::make_unique<frmPrintQuality>(host, s); });
    s.forms->Register<frmPrintCancel>([&host, &s] { return std::make_unique<frmPrintCancel>(host, s); });
  }
  PrintingPort& port = s.ports.printing;
  // This slot and the next two open the same window and differ in the opening they ask for.
  port.showTaskManager = [](ProgramState& st) { OpenTaskManager(st, TaskManagerOpening::DetentionSlips); };
  port.showAttendanceLists = [](ProgramState& st) { OpenTaskManager(st, TaskManagerOpening::AttendanceLists); };
  port.show30DayReports = [](ProgramState& st) { OpenTaskManager(st, TaskManagerOpening::ThirtyDayReports); };
  port.whoIsWho = [](ProgramState& st) { WhoIsWho(st); };
  port.printSlips = [](ProgramState& st) { PrintSlips(st); };
  port.clearDetentionSlips = [](ProgramState& st) { ClearDetentionSlips(st); };
  port.clearContactHome = [](ProgramState& st) { ClearContactHome(st); };
  port.clearedStudents = [](ProgramState& st, const std::string& grades) { return ClearedStudents(st, grades); };
  port.purgeConfirmations = [](ProgramState& st) { PurgeConfirmations(st); };
  // Assigned without a lambda because the function fits the slot as it stands.
  port.printCallHomeHeader = PrintCallHomeHeader;
  port.printDetentionLists = [](ProgramState& st) {
    // An existing task manager supplies the options chosen in it. Without one the lists are
    // printed with default options, and no window is opened for the purpose.
    const auto* window = ExistingWindow<frmTaskManager>(st);
    PrintDetentionLists(st, window ? window->ListOptions() : AttendanceOptions{});
  };
  // ShowAwardSlip is called with one argument here and with two in the next slot, so the lambdas
  // settle which form each slot uses.
  port.showAwardSlip = [](ProgramState& st) { ShowAwardSlip(st); };
  port.showAwardSlipImport = [](ProgramState& st) { ShowAwardSlip(st, AwardSlipStart::ImportedList); };
  port.showGroupReports = OpenGroupReports;
  port.showConfirmationManager = [](ProgramState& st) { return ShowConfirmationManager(st); };
  port.printDayReport = [](ProgramState& st, const StudentOnFile& student, const std::string& title) {
    // The slot receives a const student, while PrintDayReport is handed a copy of its own.
    // Whatever it changes there does not reach the caller's record.
    StudentOnFile printed = student;
    PrintDayReport(st, printed, title);
  };
  port.printFullReport = [](ProgramState& st, const StudentOnFile& student) {
    // The full report has no function of its own here; it is a general report request of kind
    // Full.
    PrintRequestedReport(st, student, RequestOf(ReportKind::Full));
  };
  port.printNote = [](ProgramState& st, const StudentOnFile& student, const std::string& title, const std::string& text) {
    PrintNoteText(st, student, title, text);
  };
  port.thirdTardy = ThirdTardy;
  port.buildLevelTable = [](ProgramState& st) { BuildLevelTable(st); };
  port.printBetteredList = [](ProgramState& st) { PrintBetteredList(st); };
  port.showSelectPrinter = [](ProgramState& st) { ShowSelectPrinter(st); };
  port.showPrintQuality = [](ProgramState& st) { ShowPrintQuality(st); };
  port.openPrintProgress = OpenPrintProgress;
  // The choices are read inside the job, when the slot is called, and not when the port is filled.
  // The inner lambda borrows st, which lives as long as this call.
  port.autoReports = [](ProgramState& st) { PrintJob(st, PrintTitle{"Student Reports"}, [&] { AutoReports(st, AutoReportChoicesOfRun(st)); }); };
  // Comes after the port has been filled, so the slots above are already set when it runs.
  ConnectReportOptions(s);
}

}  // namespace kvt
