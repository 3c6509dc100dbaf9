// The demerit history graph: the 29 counts of a student, the record left
// as it was, where the day numbers stand, the drawing on paper, and the
// window through the record screen's port.

#include <gtest/gtest.h>

#include "analysis/ConnectAnalysis.h"
#include "analysis/DemeritHistory.h"
#include "analysis/windows/frmDemeritHistory.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "core/standing/Standing.h"
#include "platform/print/PageDump.h"
#include "tests/core/StandingFixture.h"

namespace kvt::test {
namespace {

class DemeritHistoryTest : public StandingFixture {
 protected:
  // 3 demerits 3 days ago, 2 demerits 10 days ago.
  StudentRecord Fixture() {
    // The newer entry comes first, as in a stored history. C is worth 3 demerits and B 2, so the
    // two can be told apart in any sum.
    return RecordBuilder().Name("Doe John").StudentID("1001").History({Inf('C', 3), Inf('B', 10)}).Build();
  }
};

TEST_F(DemeritHistoryTest, EachDayCountsTheEntriesInsideItsOwnWindow) {
  Load(Fixture());
  // The file and the buffer are both copied beforehand, because the graph works out a standing for
  // 29 different days and none of these may be left in either.
  const std::string fileBefore = t.Read("maindata.dat");
  const StudentRecord bufferBefore = s().core.CurrentRecord;
  const std::optional<DemeritGraph> graph = BuildDemeritGraph(s(), s().core.CurrentRecord);
  ASSERT_TRUE(graph);
  // Day i is today - 14 + i: the older entry counts on days 4..17, the newer on 11..24.
  const std::array<long, kHistoryDays> expected = {0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 5, 5, 5, 5,
                                                   5, 5, 5, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0};
  // An entry counts on 14 days, its own included. The older one is on day 14 - 10 = 4 and lasts to
  // 17, the newer on 14 - 3 = 11 and lasts to 24; on days 11 to 17 they add up to 5.
  EXPECT_EQ(graph->counts, expected);
  EXPECT_EQ(graph->Largest(), 5);
  // Today is in the middle of the 29 days, with 14 on either side.
  EXPECT_EQ(graph->dayOfMonth[14], 15);  // 15 Sep
  EXPECT_EQ(graph->dayOfMonth[0], 1);
  EXPECT_EQ(graph->dayOfMonth[28], 29);
  EXPECT_EQ(t.Read("maindata.dat"), fileBefore) << "no day's standing is written";
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), bufferBefore.Bytes());
  // This call does store the standing, so it has to come after the checks that nothing was
  // written.
  UpdateStanding(s());
  EXPECT_EQ(OnFile().DemeritCount(), "5 ") << "today's bar is the stored standing";
}

TEST_F(DemeritHistoryTest, DayNumbersStandAboveTheTallestBarOrTheThirdLevelLine) {
  // The top is 3200 less 20 for each demerit of the larger value, which is capped at 50. A third
  // level of 14 gives 3200 - 280 = 2920, a bar of 15 gives 2900, and 50 and 60 both give 2200.
  const struct {
    long levelThree, largest;
    double top;
  } cases[] = {{20, 8, 2800}, {14, 0, 2920}, {14, 15, 2900}, {14, 60, 2200}, {14, 50, 2200}};
  for (const auto& c : cases) {
    DemeritGraph graph;
    graph.levelThreeMax = c.levelThree;
    // Which day holds the count does not matter, as the largest is looked for over the whole
    // array.
    graph.counts[3] = c.largest;
    EXPECT_EQ(DayNumberTop(graph), c.top) << c.levelThree << " " << c.largest;
  }
  DemeritGraph graph;
  graph.levelOneMax = 4;
  graph.levelTwoMax = 9;
  graph.levelThreeMax = 14;
  // Each limit belongs to its own level: 14 is still yellow and 15 is red.
  EXPECT_EQ(BarColour(graph, 0), kGraphGreen);
  EXPECT_EQ(BarColour(graph, 5), kGraphBlue);
  EXPECT_EQ(BarColour(graph, 14), kGraphYellow);
  EXPECT_EQ(BarColour(graph, 15), kGraphRed);
}

TEST_F(DemeritHistoryTest, ThePrintedGraphIsTheDrawing) {
  t.AttachScreen();
  Load(Fixture());
  const std::optional<DemeritGraph> graph = BuildDemeritGraph(s(), s().core.CurrentRecord);
  ASSERT_TRUE(graph);
  PrintDemeritGraph(s(), *graph);
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 1u);
  const std::string dump = DumpPage(docs[0].pages[0].drawing);
  const auto has = [&](const std::string& line) { return dump.find(line) != std::string::npos; };
  // Offset 1000,1440 on the page.
  EXPECT_TRUE(has("T 1360,1640 MS Sans Serif 8.25 |Demerit History for Doe John"));
  EXPECT_TRUE(has("L 1360,4870-9910,4870 #0000FF")) << "the first level line at 4: y 3510 - 80";
  // The base line is at 3510 in the drawing, and the page offset of 1440 brings it to 4950. The
  // days are 300 apart, so today's bar starts at 1360 + 14 * 300 = 5560.
  EXPECT_TRUE(has("L 1360,4950-9910,4950 #808080")) << "the base line";
  // Today (day 14): a solid blue bar of 5 and its count in blue.
  EXPECT_TRUE(has("B 5560,4840-5710,4950 filled #0000FF"));
  EXPECT_TRUE(has("T 5585,5140 MS Sans Serif 8.25 #0000FF |5|"));
  // Day 15 is to come: an outline with its hatch, its count in grey.
  EXPECT_TRUE(has("B 5860,4840-6010,4950 #0000FF\n"));
  EXPECT_TRUE(has("T 5885,5140 MS Sans Serif 8.25 #808080 |5|"));
  EXPECT_TRUE(has("|[Demerits]|"));
  // The surface is drawn with the same offset as the page; with another one the coordinates in the
  // two dumps would differ.
  EXPECT_EQ(dump, DumpPage([&] {
              DrawingSurface surface;
              DrawDemeritGraph(surface, *graph, 1000, 1440);
              return surface.Page();
            }()))
      << "the window and the paper draw alike";
}

TEST_F(DemeritHistoryTest, TheWindowDrawsTheShownStudentAndTracesItsLoad) {
  t.AttachScreen();
  // This fills the port that OpenWindow uses below, so it has to come first.
  ConnectAnalysis(s());
  // The host name becomes part of the name of the start-up log read further down.
  s().core.sharing.HostName = "OFFICE";
  Load(Fixture());
  OpenWindow(s(), s().ports.analysis.demeritHistory, ShownStudent(s()));
  auto& w = s().forms->Get<frmDemeritHistory>();
  ASSERT_TRUE(w.Visible());
  ASSERT_TRUE(w.Graph());
  EXPECT_EQ(w.Graph()->counts[14], 5);
  EXPECT_EQ(w.MonthFrame(0).Caption(), "September 2021");
  EXPECT_EQ(w.MonthFrame(1).Caption(), "October 2021");
  EXPECT_EQ(w.Week(0).Caption(), " S  M  T  W  T  F  S");
  // Each day takes three characters. 1 September 2021 is a Wednesday, so nine blanks stand for
  // Sunday to Tuesday.
  EXPECT_EQ(w.Week(1).Caption(), "         01 02 03 04");
  EXPECT_TRUE(w.Mark.Visible());
  EXPECT_FALSE(w.Surface().Page().Empty());
  EXPECT_EQ(t.Lines(s().BasePath() + "StartUpLog.OFFICE.txt"),
            (std::vector<std::string>{"Start Demerit History Test", "End Demerit History Test"}));
  w.cmdPrint.UserClick();
  EXPECT_EQ(t.host().PrintedDocuments().size(), 1u);
}

TEST_F(DemeritHistoryTest, MonthRowsLayTheDaysUnderTheirWeekdays) {
  // August 2009 begins on a Saturday and so needs all six rows. Rows and columns count from 0 with
  // Sunday first: the 12th, a Wednesday, is in row 2, column 3.
  const MonthRows august = MonthRowsOf(2009, 8, Date{2009, 8, 12});
  EXPECT_EQ(august.caption, "August 2009");
  EXPECT_EQ(august.weeks[0], "                  01");  // a Saturday
  EXPECT_EQ(august.weeks[1], "02 03 04 05 06 07 08");
  EXPECT_EQ(august.weeks[5], "30 31");
  EXPECT_EQ(august.todayRow, 2);
  EXPECT_EQ(august.todayColumn, 3);
}

}  // namespace
}  // namespace kvt::test
