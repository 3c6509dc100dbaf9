#pragma once
// Slips, printed lists and print queues, as the main window opens them
// and as the print task manager runs its tasks. Filled by ConnectPrinting
// (printing/).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/StudentOnFile.h"
#include "state/ports/PortTypes.h"
#include "state/ports/PrintProgressHandle.h"

namespace kvt {

struct PrintingPort {
  PortWindow clearDetentionSlips;  // asks first; No changes nothing
  PortWindow showTaskManager;      // with its own defaults
  PortWindow showAttendanceLists;  // the task manager, attendance only
  PortWindow show30DayReports;     // the task manager, automatic reports only
  PortWindow buildLevelTable;
  PortWindow showAwardSlip;
  // The slip maker with "Import batch from list" checked (the member
  // list's Slip Maker export handed over).
  PortWindow showAwardSlipImport;
  // frmGroupReports, modeless, below and right of the member list at
  // (left, top), listing the member names; no members: the STOP message.
  std::function<void(ProgramState&, const std::string& caption, int left, int top,
                     const std::vector<std::string>& names)>
      showGroupReports;
  // The record screen's "Print Reports" (frmReportOptions) for the student
  // it shows.
  StudentWindow reportOptions;
  // The record screen's "Quick Report": the student's full report, over
  // the days the printing side sets for it.
  StudentWindow printFullReport;
  // The confirmation manager; true when its queue held slips and it opened.
  std::function<bool(ProgramState&)> showConfirmationManager;
  // WhoIsWho: the current student listed in WhoIsWho.txt of the
  // confirmations folder unless listed, the file sorted.
  PortStep whoIsWho;

  // Tasks of the print task manager's run.
  PortWindow printSlips;           // PrintSlips: the slips of list.dat
  PortWindow printDetentionLists;  // PrintDetentionLists: the attendance lists
  PortWindow autoReports;          // the automatic 30-day reports
  // The student's block on the third-tardy list.
  std::function<void(ProgramState&, const StudentRecord&)> thirdTardy;
  // The student's report over ReportWindowDays; the student is written when
  // the level the report shows changed its marks.
  std::function<void(ProgramState&, const StudentOnFile&, const std::string& kind)> printDayReport;
  PortWindow printBetteredList;    // better.tmp holds at least one line
  // The notes window's Print: the student's heading with the title line as
  // its kind, then the note's text word-wrapped (the student written as
  // for printDayReport).
  std::function<void(ProgramState&, const StudentOnFile&, const std::string& title, const std::string& text)>
      printNote;
  PortWindow clearContactHome;     // the contact-home list cleared
  // The start-of-day clearing of the students of these grades, as the
  // Publisher applies an Editor's clearing: the changed student records
  // (number, bytes), none written; the caller writes them in one step,
  // then purges the confirmation queue (purgeConfirmations).
  std::function<std::vector<std::pair<std::uint32_t, std::string>>(ProgramState&, const std::string& grades)>
      clearedStudents;
  PortStep purgeConfirmations;
  PortStep printCallHomeHeader;    // the contact-home checklist's page heading
  PortWindow showSelectPrinter;    // frmSelectPrinter, modal (the utilities' "Select Printer")
  PortWindow showPrintQuality;     // frmPrintQuality, modal (for the utilities beside "Select Printer")
  // frmPrintCancel for a long print run over the student records (the
  // analysis' staff reports): open while the handle lives.
  std::function<std::shared_ptr<PrintProgressHandle>(ProgramState&, const std::string& staffCode, int records)>
      openPrintProgress;

  PortMembers Members() const {
    return {{"clearDetentionSlips", bool(clearDetentionSlips)},
            {"showTaskManager", bool(showTaskManager)},
            {"showAttendanceLists", bool(showAttendanceLists)},
            {"show30DayReports", bool(show30DayReports)},
            {"buildLevelTable", bool(buildLevelTable)},
            {"showAwardSlip", bool(showAwardSlip)},
            {"showAwardSlipImport", bool(showAwardSlipImport)},
            {"showGroupReports", bool(showGroupReports)},
            {"reportOptions", bool(reportOptions)},
            {"printFullReport", bool(printFullReport)},
            {"showConfirmationManager", bool(showConfirmationManager)},
            {"printSlips", bool(printSlips)},
            {"printDetentionLists", bool(printDetentionLists)},
            {"autoReports", bool(autoReports)},
            {"thirdTardy", bool(thirdTardy)},
            {"printDayReport", bool(printDayReport)},
            {"printBetteredList", bool(printBetteredList)},
            {"printNote", bool(printNote)},
            {"clearContactHome", bool(clearContactHome)},
            {"clearedStudents", bool(clearedStudents)},
            {"purgeConfirmations", bool(purgeConfirmations)},
            {"printCallHomeHeader", bool(printCallHomeHeader)},
            {"showSelectPrinter", bool(showSelectPrinter)},
            {"showPrintQuality", bool(showPrintQuality)},
            {"openPrintProgress", bool(openPrintProgress)},
            {"whoIsWho", bool(whoIsWho)}};
  }
};

}  // namespace kvt
