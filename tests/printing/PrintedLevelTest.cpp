// A printout that shows a student's level takes it from the record it was
// given: the worst level reached is marked on that record, and the record
// is written by every printout but the group reports.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/records/StudentFile.h"
#include "platform/fs/TextFile.h"
#include "printing/ConnectPrinting.h"
#include "printing/lists/AttendanceFile.h"
#include "printing/queue/QueueLine.h"
#include "printing/reports/AutoReports.h"
#include "printing/reports/GroupReportRows.h"
#include "printing/reports/ReportEntries.h"
#include "printing/reports/ReportRequests.h"
#include "printing/slips/PrintSlips.h"
#include "state/ProgramState.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

class PrintedLevelTest : public PrintingTest {
 protected:
  // Record 2 stands on level Two (7 demerits stored) and its worst level
  // reached still reads One; record 1 is another student on level One.
  PrintedLevelTest() {
    ConnectPrinting(s());
    Put(1, RecordBuilder().Name("Able Ann").StudentID("S0001").History({Inf('A', 1)}).Build());
    StudentRecord two = Owing(2, "S0002").Build();
    two.SetName("Baker Bob");
    two.SetDemeritCount("7");
    two.SetLevelMarks("..4");
    Put(2, two);
    answer = ui::MsgResult::OK;
  }
};

TEST_F(PrintedLevelTest, TheLevelReachedIsWrittenByEachPrintoutButTheGroupReports) {
  struct Case {
    const char* what;
    std::function<void()> print;
    bool written;
  };
  const Case cases[] = {
      {"the slips",
       [&] { WriteLines(s().fs, "list.dat", {DetentionLine("smit", kOwes | 2, 'x', 2, false)}); PrintSlips(s()); },
       true},
      {"an automatic report",
       [&] {
         WriteLines(s().fs, kAttendanceFile, {"1x1002"});
         AutoReportChoices c;
         c.stages[1] = c.slipsTicked = c.attendanceTicked = true;
         AutoReports(s(), c);
       },
       true},
      {"the record screen's report",
       [&] { s().ports.printing.printDayReport(s(), ReadStudent(s(), 2), "Full Report"); },
       true},
      {"a group report",
       [&] { PrintGroupReports(s(), GroupReportRows({"Baker, Bob"}), 1, RequestOf(ReportKind::Full)); },
       false},
  };
  for (const Case& c : cases) {
    StudentRecord two = OnFile(2);
    two.SetLevelMarks("..4");
    Put(2, two);
    ShowOnScreen();
    c.print();
    EXPECT_EQ(OnFile(2).LevelMarks(), c.written ? "..3" : "..4") << c.what;
    EXPECT_EQ(OnFile(1).LevelMarks(), "..4") << c.what << ": only the printed student";
    ExpectScreenStudentKept();
  }
}

}  // namespace
}  // namespace kvt::test
