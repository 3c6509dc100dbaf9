// The frequent infractions, consequence count, student/consequence and
// student summary tabs driven as a user would: marks and views, the
// opposite list and the hand-over to the groups port, a damaged date met
// by a view, the table's labels, the report window with its separators and
// its double click, the export through the CSV dialog, and "Enter a
// Student" leaving the record buffer as it was.

#include <gtest/gtest.h>

#include "analysis/ConnectAnalysis.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "analysis/windows/frmStuConsReport.h"
#include "analysis/windows/frmStudentSummery.h"
#include "core/services/PortCalls.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Drives the real windows against a simulated host. The tests click and type through the User
// calls and queue the answers to message boxes beforehand; ports to other parts of the program are
// replaced by lambdas that note their calls in opened and handedOver.
class ReportTabsWindowTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    // Removes the fixture's general responder, so the message boxes met below are answered by what
    // each test queues.
    t.host().SetMessageResponder(nullptr);
    t.AttachScreen();
    ConnectAnalysis(s());
    // The main window has to be registered before Get can create it, and it is shown before a test
    // opens the analysis window.
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(t.host()); });
    s().forms->Get<TestMainWindow>("frmMain").Show();
    s().ports.recordScreen.video = [this](ProgramState&, const StudentOnFile& student) {
      opened.push_back(student.record.NameTrimmed());
    };
    // Notes the group item first and then the students whose register holds the hand-over mark at
    // that moment, so the order and timing of marking and calling are both checked.
    s().ports.groups.showListMembers = [this](ProgramState& st, const std::string& item) {
      handedOver.push_back(item);
      for (std::uint32_t n = 1; n <= st.core.StudentCount; ++n)
        if (OnFile(n).FlagRegister().find('<') != std::string::npos) handedOver.push_back(OnFile(n).NameTrimmed());
    };
    SiteTables& site = s().core.site;
    site.InfractionNames = {"Absent", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    site.ConsequenceTable[1][0] = "Warning";
    site.ConsequenceTable[2][0] = "Lunch";
    site.ConsequenceTable[3][0] = "Detention";
  }
  // Destroys the windows while the host and the state they were built on still exist.
  void TearDown() override { s().forms.reset(); }
  // Opens the window by the same port the program uses and then chooses the tab as a user would,
  // which runs the tab's own loading. The reference belongs to the form registry and lasts until
  // the registry is reset.
  frmDataAnalysis& Tab(int tab) {
    OpenWindow(s(), s().ports.analysis.showDataAnalysis);
    frmDataAnalysis& w = s().forms->Get<frmDataAnalysis>();
    w.DataTabStrip.UserChooseTab(tab);
    return w;
  }
  static Lines Items(const ui::ListBox& l) {
    Lines out;
    for (int k = 0; k < l.ListCount(); ++k) out.push_back(l.List(k));
    return out;
  }
  Lines opened, handedOver;
};

TEST_F(ReportTabsWindowTest, FrequentMarksViewOppositeAndHandOver) {
  // With A marked, Able and Cole have 2 and Best has 1; Cole's B is not marked and does not count.
  // Cole's full register serves the hand-over later on.
  School({{.name = "Able Ann", .history = {Inf('A', 1), Inf('A', 2)}},
          {.name = "Best Bo", .history = {Inf('A', 1)}},
          {.name = "Cole Cy", .history = {Inf('B', 1), Inf('A', 3), Inf('A', 4)}, .flags = "ABCDEF"}});
  frmDataAnalysis& w = Tab(5);
  FrequentPanel& f = w.Frequent();
  ASSERT_EQ(f.InfractionsList.ListCount(), 6);
  // The answer is queued before the click, because the message appears while the click is being
  // handled.
  t.host().AnswerMessage(ui::MsgResult::OK, "No items marked.");
  f.Command4.UserMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_TRUE(f.cmdXport.Visible()) << "the first view shows Export";
  // A click writes the mark into the first character of the line, the place that is blank in an
  // unmarked item.
  f.InfractionsList.UserClickItem(0);
  EXPECT_EQ(f.InfractionsList.List(0)[0], kItemMark);
  f.MinBox.SetText("1.5");
  f.Command4.UserMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(Items(f.stuList), (Lines{"  2 Able, Ann", "  2 Cole, Cy"})) << "one and a half needs two";
  EXPECT_EQ(f.Label4.Caption(), "2");
  EXPECT_EQ(f.Command4.Caption(), "Refresh");

  t.host().AnswerMessage(ui::MsgResult::OK, "no free place in their Flag Register");
  f.cmdXport.UserClick();
  // Both listed students were offered, but Cole has no free place for the mark, so the groups side
  // finds Able alone.
  EXPECT_EQ(handedOver, (Lines{kExportGroupItem, "Able Ann"})) << "the full register keeps its flags";
  EXPECT_EQ(OnFile(3).FlagRegister(), "ABCDEF");

  f.stuList.UserDblClickItem(1);
  EXPECT_EQ(opened, (Lines{"Cole Cy"}));
  f.cmdOppositeList.UserClick();
  EXPECT_EQ(Items(f.stuList), (Lines{"    Best, Bo"}));
  // The second click takes the mark away. The list no longer fits the options, so it is hidden,
  // the count is cleared and the button offers View again.
  f.InfractionsList.UserClickItem(0);
  EXPECT_FALSE(f.stuList.Visible()) << "a change of marks hides the list";
  EXPECT_EQ(f.Command4.Caption(), "View");
  EXPECT_EQ(f.Label4.Caption(), "");
}

TEST_F(ReportTabsWindowTest, AViewThatMeetsADamagedDateOffersTheWithdrawnMark) {
  School({{.name = "Able Ann", .history = {"DabA1X!!"}}, {.name = "Best Bo", .history = {Inf('A', 1)}}});
  FrequentPanel& f = Tab(5).Frequent();
  f.cmdMarkAll.UserClick();
  f.MinBox.SetText("1");
  // The three messages come in this order: the damaged date, the question whether to mark the
  // student, and the confirmation. Only the Yes leads to a write.
  t.host().AnswerMessage(ui::MsgResult::OK, "Invallid event date, corrupted data.");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Shall we mark this student as WITHDRAWN");
  t.host().AnswerMessage(ui::MsgResult::OK, "has been marked as WITHDRAWN until record is repaired.");
  f.Command4.UserMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(OnFile(1).FlagRegister(), "W?????");
  // The view that met the damage ends without a list. A second view is needed, and it gets past
  // Able because the W is now on file.
  EXPECT_EQ(f.stuList.ListCount(), 0);
  f.Command4.UserMouseUp(ui::kRightButton, 0, 0, 0);
  EXPECT_EQ(Items(f.stuList), (Lines{"  1 Best, Bo"})) << "any mouse button; the withdrawn student is skipped";
}

TEST_F(ReportTabsWindowTest, TheConsequenceCountShowsItsCellsAndNeedsAGrade) {
  // One entry carries consequence 1 and the other the @ sign, and both are in the first row's
  // count of 2. Best has no entries.
  School({{.name = "Able Ann", .history = {Inf('A', 1, '1'), Inf('A', 2, '@')}}, {.name = "Best Bo"}});
  frmDataAnalysis& w = Tab(10);
  ConsequenceCountPanel& c = w.ConsequenceTable();
  EXPECT_TRUE(c.TheConsequence(2).Visible());
  EXPECT_FALSE(c.TheConsequence(3).Visible()) << "a stage without a title";
  EXPECT_FALSE(c.TheConsequence(kDoOnceRow).Visible());
  // The cells count from 0 while the site table counts from 1, so row 0 shows the title at index 1
  // and row 2 the last of the three titles set up.
  EXPECT_EQ(c.TheConsequence(0).Caption(), "Warning");
  EXPECT_EQ(c.theCount(0).Caption(), "2");
  EXPECT_EQ(c.zeroCount(40).Caption(), "1") << "Ky";
  EXPECT_EQ(c.zeroCount(0).Caption(), "1") << "Kn";
  EXPECT_EQ(c.zeroCount(16).Caption(), "1") << "two";
  // The grade boxes start checked, so these clicks clear them and leave no grade to count.
  for (int i = 0; i < 3; ++i) w.chkGrade(i).UserClick();
  t.host().AnswerMessage(ui::MsgResult::OK, "You must check at least one grade level.");
  c.cmdRefresh.UserClick();
  // The refused refresh also clears the old figures and blocks printing, so a table of the
  // previous grades cannot be printed.
  EXPECT_FALSE(c.cmdPrintTable.Enabled());
  EXPECT_EQ(c.theCount(0).Caption(), "0");
}

TEST_F(ReportTabsWindowTest, TheStudentListOpensItsWindowAndTheExportWritesTheFile) {
  School({{.name = "Able Ann", .history = {Inf('A', 1, '1'), Inf('A', 2, '3')}},
          {.name = "Best Bo", .history = {Direct('3', 1)}},
          {.name = "Cole Cy"}});
  frmDataAnalysis& w = Tab(7);
  StuConsPanel& p = w.StudentConsequences();
  // These boxes use the numbers of the site table directly: box 3 is Detention and box 1 is
  // Warning.
  EXPECT_EQ(p.chkCons(3).Caption(), "Detention");
  EXPECT_FALSE(p.chkCons(kStuConsBoxes).Visible());
  t.host().AnswerMessage(ui::MsgResult::OK, "You must check at least one consequence.");
  p.cmdViewStuConsList.UserClick();
  // The refused list must not leave an empty window loaded, since the next click opens it again.
  EXPECT_FALSE(s().forms->Get<frmStuConsReport>().Loaded()) << "closed again";
  p.chkCons(1).UserClick();
  p.chkCons(3).UserClick();
  p.cmdViewStuConsList.UserClick();
  frmStuConsReport& r = s().forms->Get<frmStuConsReport>();
  ASSERT_TRUE(r.Visible());
  // Able has one entry for each of the checked boxes and Best one for box 3. The row with a single
  // blank separates different counts and stands for no student.
  EXPECT_EQ(Items(r.StuConsList), (Lines{"002 Able, Ann", " ", "001 Best, Bo"}));
  const int beeps = t.host().Beeps();
  // On the separator the double click only beeps. The check of opened after the next double click
  // shows that this one opened no record.
  r.StuConsList.UserDblClickItem(1);
  EXPECT_EQ(t.host().Beeps(), beeps + 1);
  r.StuConsList.UserDblClickItem(2);
  EXPECT_EQ(opened, (Lines{"Best Bo"}));

  // The file name and the closing message are both queued, as one click leads through the dialog
  // to the finished export.
  t.host().AnswerFile("stucons.csv");
  t.host().AnswerMessage(ui::MsgResult::OK, "Your data has been exported.");
  p.Image2.UserClick();
  ASSERT_EQ(t.host().FileChoosers().size(), 1u);
  EXPECT_TRUE(IsCsvSaveDialog(t.host().FileChoosers()[0].request));
  const std::string csv = t.Read("stucons.csv");
  // The two checked consequences have columns; Lunch has a title but its box is clear, so it is
  // left out.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Last Name,First Name,Grade,\"Warning\",\"Detention\"");
  EXPECT_NE(csv.find("\r\nCole, Cy,"), std::string::npos) << "a student without counts has a line";
}

TEST_F(ReportTabsWindowTest, EnterAStudentOpensTheSummaryAndGivesTheBufferBack) {
  School({{.name = "Able Ann", .history = {Inf('A', 1)}}, {.name = "Best Bo", .history = {Inf('B', 1)}}});
  // The buffer holds Able before the summary is opened for somebody else, so a summary that left
  // its own student there would be noticed.
  s().core.CurrentRecord = OnFile(1);
  s().core.CurrentRecordNo = 1;
  frmDataAnalysis& w = Tab(8);
  EXPECT_FALSE(w.lblNotBuilt.Visible());
  // The name is typed first name first, while the file holds Best Bo; the search has to accept
  // this order.
  t.host().AnswerInput("Bo Best");
  w.Summaries().cmdEnterStudent.UserClick();
  frmStudentSummery& summary = s().forms->Get<frmStudentSummery>();
  ASSERT_TRUE(summary.Visible());
  EXPECT_EQ(summary.Caption(), "Summary for Bo Best");
  EXPECT_EQ(s().core.CurrentRecordNo, 1u);
  EXPECT_EQ(s().core.CurrentRecord.NameTrimmed(), "Able Ann");
  // The caption from the first summary doubles as the check: a cancelled question must leave it as
  // it is.
  t.host().CancelInput("name or id number");
  w.Summaries().cmdEnterStudent.UserClick();
  EXPECT_EQ(summary.Caption(), "Summary for Bo Best") << "a cancelled question opens no other summary";
}


TEST_F(ReportTabsWindowTest, TheScansLeaveTheRecordBufferAsItWas) {
  School({{.name = "Able Ann", .history = {Inf('A', 1, '1'), Inf('A', 2, '1')}}, {.name = "Best Bo", .history = {Inf('A', 1)}}});
  StudentRecord edited = OnFile(2);
  edited.SetPhone("555-0199");  // a change on the screen not yet written
  // The buffer differs from record 2 on file by the phone number. Reading the record again, even
  // the same one, would lose the change, so comparing the bytes catches it.
  s().core.CurrentRecord = edited;
  s().core.CurrentRecordNo = 2;
  frmDataAnalysis& w = Tab(5);
  w.Frequent().cmdMarkAll.UserClick();
  w.Frequent().MinBox.SetText("1");
  w.Frequent().Command4.UserMouseUp(ui::kLeftButton, 0, 0, 0);
  w.Frequent().cmdOppositeList.UserClick();
  // Choosing tab 10 starts the consequence count by itself, so no button is needed to include that
  // scan.
  w.DataTabStrip.UserChooseTab(10);
  w.DataTabStrip.UserChooseTab(7);
  w.StudentConsequences().chkCons(1).UserClick();
  w.StudentConsequences().cmdViewStuConsList.UserClick();
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), edited.Bytes());
}

TEST_F(ReportTabsWindowTest, EscClosesTheStudentConsequenceReport) {
  School({{.name = "Able Ann", .history = {Inf('A', 1, '1')}}});
  StuConsPanel& p = Tab(7).StudentConsequences();
  p.chkCons(1).UserClick();
  p.cmdViewStuConsList.UserClick();
  frmStuConsReport& r = s().forms->Get<frmStuConsReport>();
  ASSERT_TRUE(r.Visible());
  // The key goes to the control that has the focus, as it would from a keyboard, and the window
  // still has to close.
  r.UserKeyTo(r.ActiveControl(), {ui::key::Escape, 0});
  EXPECT_FALSE(r.Loaded());
}

}  // namespace
}  // namespace kvt::test
