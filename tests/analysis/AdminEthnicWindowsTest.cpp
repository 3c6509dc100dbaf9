// The direct assignments and ethnicity windows as a user opens them from
// the analysis window: the checks before the report opens, the report in
// its window with the analysis window hidden until it closes, the table's
// two views, the export (also when it cannot be written) and the limit of
// fourteen codes.

#include <gtest/gtest.h>

#include "analysis/ethnic/EthnicPrint.h"
#include "analysis/windows/frmAdminReport.h"
#include "analysis/windows/frmEthnicity.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisWindowFixture.h"

namespace kvt::test {
namespace {

// Drives the analysis window by simulated clicks against a site and a student file built for each
// test, then reads the captions, grids, messages and printed pages that result. A test first
// writes its students, then opens a tab through Tab and presses the button there, because the
// count runs at that press and reads what is stored by then. Answers to message boxes are queued
// before the click that raises them, and PendingAnswers at zero proves that the box came up. The
// report and table windows are fetched from the same forms registry as the analysis window, so the
// tests can check which of them is loaded or visible.
constexpr int kAdminTab = 6;
// Longer than the report's consequence column, so that the screen has to cut it while the tooltip
// and the paper keep it whole.
constexpr const char* kLongTitle = "Suspension pending a hearing with the board";

class AdminEthnicWindowsTest : public AnalysisWindowTest {
 protected:
  // The base set-up comes first, as the site tables filled here belong to the session it prepares.
  // Each infraction line starts with its own code from DirectCodes, so "bDefiance" is the item b.
  // ConsequenceTable is filled from 1 to 16, while the report's labels count from 0: entry 8 shows
  // in Consq(7). Entry 16 is overwritten after the loop, or the loop would put "Cons 16" back.
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    s().core.School = "Hill School";
    SiteTables& site = s().core.site;
    site.DirectCodes = "abc";
    site.DirectInfractionLines = {"aFighting", "bDefiance", "cTruancy"};
    for (std::size_t c = 1; c <= 16; ++c) site.ConsequenceTable[c][0] = "Cons " + std::to_string(c);
    site.ConsequenceTable[16][0] = kLongTitle;
  }
  // Leaves the window open on the chosen tab and returns it, so that a test can go on to press
  // that tab's buttons.
  frmDataAnalysis& Tab(int tab) {
    frmDataAnalysis& w = Open();
    w.DataTabStrip.UserChooseTab(tab);
    return w;
  }
  // Writes straight to record n and raises StudentCount only when n lies beyond it, so a later
  // call for a lower number does not drop the students above it. The codes the tests pass are two
  // characters wide with a trailing blank, as in "H ".
  void Ethnic(std::uint32_t n, const std::string& code, const std::vector<std::string>& history = {},
              const std::string& flags = "??????") {
    StudentRecord r = RecordBuilder().Name("Kid" + std::to_string(n) + " Ann").StudentID("S" + std::to_string(n))
                          .Flags(flags).History(history).Build();
    r.SetEthnicCode(code);
    s().core.studentFile.Write(n, r.Bytes());
    s().core.StudentCount = std::max(s().core.StudentCount, n);
  }
  // The table's labels are one flat array with the blocks one after another, so row r of block b
  // has the index kEthnicRowsPerBlock * b + r. Each row comes back as "code|count|percentage", and
  // an empty row reads "||".
  std::vector<std::string> Block(const frmEthnicity& w, int b, int rows) {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
      const int i = kEthnicRowsPerBlock * b + r;
      out.push_back(w.EthnicCodeAll(i).Caption() + "|" + w.CountAll(i).Caption() + "|" + w.PerCentAll(i).Caption());
    }
    return out;
  }
};

TEST_F(AdminEthnicWindowsTest, ViewDataAsksForAGradeAndForDatesInOrderBeforeTheReportOpens) {
  School({{.name = "Adams Amy", .history = {Assign('a', '2', 1)}}});
  frmDataAnalysis& w = Tab(kAdminTab);
  EXPECT_TRUE(w.frameAdminAssign.Visible());
  EXPECT_FALSE(w.lblNotBuilt.Visible());
  // One click on each of the three grade boxes leaves no grade checked, which is what the first
  // message complains about.
  for (int i = 0; i < 3; ++i) w.chkGrade(i).UserClick();
  t.host().AnswerMessage(ui::MsgResult::OK, kNoGradeChecked);
  w.AdminEthnic().Command5.UserClick();
  EXPECT_EQ(t.host().Messages().back().request.title, "Please Note:");
  EXPECT_FALSE(s().forms->Get<frmAdminReport>().Loaded());

  // One grade is checked again so that the press gets past the grade check and reaches the dates.
  // They stand the wrong way round, and the answer Yes exchanges them: the from date becomes
  // 09-01-21. The 10 in textDaysBack is the span from the 1st to the 10th with both ends counted.
  w.chkGrade(0).UserClick();
  w.OptRange(2).UserClick();
  w.textFrom.SetText("09-10-21");
  w.textTo.SetText("09-01-21");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Your from date is later");
  w.AdminEthnic().Command5.UserClick();
  EXPECT_EQ(w.textFrom.Text(), "09-01-21");
  EXPECT_EQ(w.textDaysBack.Text(), "10");
  EXPECT_FALSE(s().forms->Get<frmAdminReport>().Loaded()) << "the report opens on the next press";
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

TEST_F(AdminEthnicWindowsTest, TheReportShowsItsCountsWhileTheAnalysisWindowIsHiddenUntilItCloses) {
  // Item b is given three times, a once and c never, which fixes the row order Defiance, Fighting,
  // Truancy. The entry 40 days back is there to show how far the whole year reaches.
  School({{.name = "Adams Amy", .history = {Assign('b', '2', 1), Assign('b', '2', 2), Assign('a', 'A', 3)}},
          {.name = "Baker Bo", .history = {Inf('A', 1), Assign('b', '7', 40)}}});
  frmDataAnalysis& w = Tab(kAdminTab);
  w.AdminEthnic().Command5.UserClick();
  frmAdminReport& r = s().forms->Get<frmAdminReport>();
  ASSERT_TRUE(r.Loaded());
  EXPECT_TRUE(r.Visible());
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(r.Caption(), "Direct Assignments - Hill School");
  // Three items and one empty row after them.
  EXPECT_EQ(r.Grid1.Rows(), 4);
  EXPECT_EQ(r.Grid1.Cell(0, 1), "Defiance");
  EXPECT_EQ(r.Grid1.Cell(0, 0), "3");
  EXPECT_EQ(r.Grid1.Cell(0, 2), "102");
  EXPECT_EQ(r.Grid1.Cell(2, 1), "Truancy");
  EXPECT_EQ(r.Grid1.Cell(2, 0), "0");
  EXPECT_EQ(r.Grid1.Cell(3, 1), "");
  // Item b and consequence '2' both have index 1, and Amy received that pair twice. Consequence
  // '7' has index 6, hence the single count in ConsqTotal(6). A consequence nobody received has an
  // empty caption and not a "0", unlike the item rows.
  EXPECT_EQ(r.Codes.Cell(1, 1), "2");
  EXPECT_EQ(r.counter.Caption(), "2");
  EXPECT_EQ(r.AdminCounter.Caption(), "4");
  EXPECT_EQ(r.ConsqTotal(1).Caption(), "2");
  EXPECT_EQ(r.ConsqTotal(6).Caption(), "1");
  EXPECT_EQ(r.ConsqTotal(2).Caption(), "");
  EXPECT_EQ(r.Consq(7).Caption(), "  Cons 8");
  EXPECT_EQ(r.Consq(15).Caption(), "  Suspension pending a hearing with t...") << "cut to its column";
  EXPECT_EQ(r.Consq(15).ToolTipText(), kLongTitle);
  EXPECT_TRUE(r.Command4.Enabled());
  EXPECT_EQ(w.textFrom.Text(), DateCode(s(), Ago(40))) << "the whole year reaches back to the oldest entry";

  r.Command3.UserClick();
  ASSERT_EQ(t.host().PrintedDocuments().size(), 1u);
  const std::string summary = DumpPage(t.host().PrintedDocuments()[0].pages.at(0).drawing);
  EXPECT_NE(summary.find(std::string("|  ") + kLongTitle + "|"), std::string::npos) << "whole on paper\n" << summary;
  r.Command2.UserClick();
  EXPECT_FALSE(r.Loaded());
  EXPECT_TRUE(w.Visible());
}

TEST_F(AdminEthnicWindowsTest, NoAssignmentListsEveryItemWithZeroAndLeavesFrequentFlyersOff) {
  // An infraction alone is no direct assignment, so the student is not counted. With all items
  // equal at zero the text decides the order, and Defiance comes first.
  School({{.name = "Adams Amy", .history = {Inf('A', 1)}}});
  frmDataAnalysis& w = Tab(kAdminTab);
  w.AdminEthnic().Command5.UserClick();
  frmAdminReport& r = s().forms->Get<frmAdminReport>();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(r.Grid1.Cell(row, 0), "0") << row;
  EXPECT_EQ(r.Grid1.Cell(0, 1), "Defiance");
  EXPECT_EQ(r.counter.Caption(), "0");
  EXPECT_EQ(r.AdminCounter.Caption(), "0");
  EXPECT_FALSE(r.Command4.Enabled());
  r.UserClose();
  EXPECT_TRUE(w.Visible()) << "the close box shows the analysis window too";
}

TEST_F(AdminEthnicWindowsTest, TheEthnicTabOpensTheTableInItsFirstViewAndTheSecondViewReordersTheLevels) {
  // Six students count: four H and two W give 66.67% and 33.33%. The seventh carries the flag W
  // and is left out of the total, yet the code B keeps its row with 0. Student 5 is the one with
  // an infraction and so is missing from the second block, which holds 5 of 6, or 83.33%.
  for (std::uint32_t n = 1; n <= 4; ++n) Ethnic(n, "H ");
  Ethnic(5, "W ", {Inf('F', 1)});
  Ethnic(6, "W ");
  Ethnic(7, "B ", {}, "W?????");
  frmDataAnalysis& w = Tab(4);
  EXPECT_EQ(w.frameEthnicity.Caption(), "Ethnicity and Disproportionality");
  EXPECT_EQ(w.AdminEthnic().Frame7.Caption(), "View report on Ethnicity and:");
  EXPECT_FALSE(w.AdminEthnic().optEthInfractions.Enabled());
  // Sharing is set up and the timer started before the press, so that the timer found stopped
  // afterwards can only have been stopped by the count.
  s().core.sharing.SetSharedFolder("c:\\share\\");
  s().core.sharing.NetUserStatus = "Publisher";
  TestMainWindow& main = s().forms->Get<TestMainWindow>("frmMain");
  main.NetWorkTimer.SetEnabled(true);
  w.AdminEthnic().Command7.UserClick();
  EXPECT_FALSE(main.NetWorkTimer.Enabled()) << "paused by the count";
  frmEthnicity& e = s().forms->Get<frmEthnicity>();
  ASSERT_TRUE(e.Loaded());
  EXPECT_EQ(e.Caption(), "Ethnicity and Disproportionallity at Hill School");
  EXPECT_EQ(Block(e, 0, 5), (std::vector<std::string>{"H |4|66.67%", "W |2|33.33%", "B |0|0.00%", "||", "|6|"}));
  EXPECT_EQ(Block(e, 1, 5), (std::vector<std::string>{"+H |4|80.00%", "-W |1|20.00%", "B |0|0.00%", "||", "|5|83.33%"}));
  EXPECT_EQ(e.CountAll(4).ForeColor(), 0x0000FFu) << "the total row is blue";
  // The shift is the same size for both codes: H rises from 66.67 to 80.00 and W falls from 33.33
  // to 20.00. The sign before a code gives the direction, and B, which does not move, has none.
  EXPECT_EQ(e.EthnicCodeAll(16).ForeColor(), 0xFF0000u) << "13.33 points: red";
  EXPECT_EQ(e.ScrollingHelp.List(0), "UNDERSTANDING THIS SCREEN:");

  // This view divides by the group: one of the two W students is on that level, 50.00%. The first
  // view divides by the level, where that student is alone, 100.00%. The first block is the same
  // in both.
  e.optByQX.UserClick();
  EXPECT_EQ(Block(e, 2, 2), (std::vector<std::string>{"+W |1|50.00%", "-H |0|0.00%"}));
  EXPECT_EQ(Block(e, 0, 1), (std::vector<std::string>{"H |4|66.67%"}));
  e.optByRace.UserClick();
  EXPECT_EQ(Block(e, 2, 2), (std::vector<std::string>{"+W |1|100.00%", "-H |0|0.00%"}));

  Ethnic(8, "H ");
  w.AdminEthnic().Command7.UserClick();
  EXPECT_EQ(Block(e, 0, 1), (std::vector<std::string>{"H |4|66.67%"})) << "an open window is not counted again";
}

TEST_F(AdminEthnicWindowsTest, TheFlaggedGroupsTabCountsTheGroupsOfFlagDat) {
  // The first line holds the number of groups, then one line follows for each, its flag letter
  // first. Student 1 is in both F and !, so F has 2 and ! has 1. W stands in the file but no
  // student carries it, and it gets no row.
  WriteLines(s().fs, "flag.dat", {" 3", "F-Football", "!-Band", "W-Withdrawn"});
  Ethnic(1, "H ", {}, "F!????");
  Ethnic(2, "H ", {}, "F?????");
  Ethnic(3, "H ");
  frmDataAnalysis& w = Tab(9);
  EXPECT_EQ(w.frameEthnicity.Caption(), "Disproportionality");
  EXPECT_EQ(w.AdminEthnic().Frame7.Caption(), "View based on:");
  w.AdminEthnic().Command7.UserClick();
  frmEthnicity& e = s().forms->Get<frmEthnicity>();
  EXPECT_EQ(e.Caption(), "Groups and Disproportionallity at Hill School");
  EXPECT_EQ(e.optByQX.Caption(), "Percentage of Group on Quorin Levels");
  EXPECT_EQ(Block(e, 0, 4), (std::vector<std::string>{"F|2|66.67%", "!|1|33.33%", "||", "|3|"}));
}

TEST_F(AdminEthnicWindowsTest, ExportWritesTheFileWholeAndAFailedWriteIsToldWithTheFileAndNoBeep) {
  Ethnic(1, "H ");
  Ethnic(2, "W ");
  Tab(4).AdminEthnic().Command7.UserClick();
  frmEthnicity& e = s().forms->Get<frmEthnicity>();
  e.Command1.UserClick();
  EXPECT_EQ(t.host().Beeps(), 1);
  EXPECT_EQ(t.Lines(kEthnicCsvFile), (std::vector<std::string>{",ALL,QX1,QX2,QX3,QX4,", "H ,50.00%,50.00%,0.00%,0.00%,0.00%,",
                                                                "W ,50.00%,50.00%,0.00%,0.00%,0.00%,"}));
  EXPECT_NE(ReadAll(s().fs, kEthnicCsvFile).find("\r\n"), std::string::npos);

  // Known content goes in first, so that its survival shows that a failed export leaves the
  // earlier file as it was. The fault is disarmed before the checks, which read the file again.
  WriteLines(s().fs, kEthnicCsvFile, {"kept"});
  t.host().AnswerMessage(ui::MsgResult::OK, kEthnicCsvFile);
  fault_points::Arm(1, fault_points::Action::Fail);
  e.Command1.UserClick();
  fault_points::Disarm();
  EXPECT_EQ(t.host().Beeps(), 1) << "no beep for a failure";
  EXPECT_EQ(t.host().PendingAnswers(), 0u) << "the failure was told";
  EXPECT_EQ(t.Lines(kEthnicCsvFile), (std::vector<std::string>{"kept"}));
}

TEST_F(AdminEthnicWindowsTest, FifteenCodesCannotProceedAndLeaveTheBlocksEmpty) {
  // The codes run from 'B' to 'P', one more than the table takes. Every student has an infraction,
  // so a count that ran in spite of the message would have something to work on.
  for (std::uint32_t n = 1; n <= 15; ++n) Ethnic(n, std::string(1, static_cast<char>('A' + n)) + " ", {Inf('F', 1)});
  t.host().AnswerMessage(ui::MsgResult::OK, "to reduce the number of ethnic codes. (Max 14).");
  Tab(4).AdminEthnic().Command7.UserClick();
  EXPECT_EQ(t.host().Messages().back().request.title, "Cannot Proceed");
  frmEthnicity& e = s().forms->Get<frmEthnicity>();
  EXPECT_TRUE(e.Loaded());
  EXPECT_EQ(e.EthnicCodeAll(0).Caption(), "");
  EXPECT_FALSE(e.Shown());
  EXPECT_EQ(OnFile(1).DemeritCount(), RecordBuilder().Build().DemeritCount()) << "nothing counted, nothing stored";
}

// Esc closes the report as its Close button does (the analysis window
// comes back), the table, which has no Close button, as its close box
// does, and the analysis window on any tab.
TEST_F(AdminEthnicWindowsTest, EscClosesTheReportTheTableAndTheAnalysisWindow) {
  // The windows are closed from the inside out: the analysis window is hidden while the report is
  // open and has to be back before its tab can be changed, and it is closed last.
  School({{.name = "Adams Amy", .history = {Assign('a', '2', 1)}}});
  frmDataAnalysis& w = Tab(kAdminTab);
  w.AdminEthnic().Command5.UserClick();
  frmAdminReport& r = s().forms->Get<frmAdminReport>();
  ASSERT_TRUE(r.Loaded());
  r.UserKeyTo(nullptr, {ui::key::Escape, 0});
  EXPECT_FALSE(r.Loaded());
  EXPECT_TRUE(w.Visible());

  Ethnic(1, "H ");
  w.DataTabStrip.UserChooseTab(4);
  w.AdminEthnic().Command7.UserClick();
  frmEthnicity& e = s().forms->Get<frmEthnicity>();
  ASSERT_TRUE(e.Loaded());
  e.UserKeyTo(e.ActiveControl(), {ui::key::Escape, 0});
  EXPECT_FALSE(e.Loaded());

  w.UserKeyTo(w.ActiveControl(), {ui::key::Escape, 0});
  EXPECT_FALSE(w.Loaded());
}

}  // namespace
}  // namespace kvt::test
