// The "Staff Member Rprt" tab driven as a user would: moving codes to the
// job and back, "Add All" behind its warning, "Clear All", the refusals of
// "Print Report", the cross-reference mode with its students, and the help
// texts.

#include <gtest/gtest.h>

#include "analysis/windows/ReportTabHelp.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisWindowFixture.h"

namespace kvt::test {
namespace {

class StaffReportWindowTest : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    // The rows are out of order on purpose of the sort: the list shows jon, lee, Smi, so capitals
    // are ignored, as by character code "Smi" would come first. The row "zz" is not offered as a
    // member.
    s().core.StaffTable = {{"cd", "jon"}, {"ab", "Smi"}, {"ef", "lee"}, {"zz", "zzzz"}};
    s().core.site.InfractionNames = {"Absent", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    // Joan is record 1 and Jo record 2. Jo also has an entry by "cd", jon's key, which must stay
    // out of a report on Smi.
    School({{.name = "Lee Joan", .history = {Inf('A', 1, '1', "ab")}},
            {.name = "Lee Jo", .history = {Inf('B', 1, '1', "ab"), Inf('C', 1, '1', "cd")}}});
  }
};

using Codes = std::vector<std::string>;

TEST_F(StaffReportWindowTest, CodesMoveBetweenTheListsAndTheButtonsFollow) {
  frmDataAnalysis& w = Open();
  StaffReportPanel& p = w.StaffTab();
  EXPECT_TRUE(w.DataFrame(0).Visible());
  EXPECT_EQ(Items(p.StaffList), (Codes{"jon", "lee", "Smi"}));
  EXPECT_TRUE(Items(p.JobList).empty());
  EXPECT_FALSE(p.Command2.Enabled());
  EXPECT_FALSE(p.chkXREF.Enabled());

  // Positions refer to the sorted list, where Smi is item 2, not to the staff table, where it is
  // row 1.
  p.StaffList.UserDblClickItem(2);
  EXPECT_EQ(Items(p.JobList), (Codes{"Smi"}));
  EXPECT_EQ(Items(p.StaffList), (Codes{"jon", "lee"}));
  EXPECT_TRUE(p.Command2.Enabled());
  EXPECT_TRUE(p.chkXREF.Enabled());
  p.JobList.UserDblClickItem(0);
  EXPECT_EQ(Items(p.StaffList), (Codes{"jon", "lee", "Smi"}));
  EXPECT_FALSE(p.Command2.Enabled());

  // The answer has to be laid ready before the click, because the warning is asked and answered
  // inside UserClick.
  t.host().AnswerMessage(ui::MsgResult::Cancel, "Reports may be several pages");
  p.Command1.UserClick();
  EXPECT_TRUE(Items(p.JobList).empty());
  t.host().AnswerMessage(ui::MsgResult::OK, "Reports may be several pages");
  p.Command1.UserClick();
  EXPECT_EQ(Items(p.JobList), (Codes{"jon", "lee", "Smi"}));
  EXPECT_TRUE(Items(p.StaffList).empty());
  EXPECT_EQ(t.host().Messages().back().request.title, "Warning...");

  p.cmdClearAll.UserClick();
  EXPECT_TRUE(Items(p.JobList).empty());
  EXPECT_EQ(Items(p.StaffList).size(), 3u);
  EXPECT_FALSE(p.Command2.Enabled());
  EXPECT_FALSE(p.chkXREF.Enabled());
}

TEST_F(StaffReportWindowTest, PrintReportPrintsTheJobOrRefusesWithABeep) {
  frmDataAnalysis& w = Open();
  StaffReportPanel& p = w.StaffTab();
  p.StaffList.UserDblClickItem(2);  // Smi
  // One click each leaves none of the four ticked. With the three kinds off the tally box offers
  // "Tally Sheets Only", and once that is off too there is nothing to print.
  for (ui::CheckBox* box : {&w.IncludeInfractions, &w.IncludeAdmins, &w.IncludeContacts, &w.IncludeTally})
    box->UserClick();
  EXPECT_EQ(w.IncludeTally.Caption(), "Tally Sheets Only");
  // Only the difference counts, so beeps from opening the window or filling the job do no harm.
  const int beeps = t.host().Beeps();
  p.Command2.UserClick();
  EXPECT_EQ(t.host().Beeps(), beeps + 1);
  EXPECT_TRUE(t.host().PrintedDocuments().empty());

  w.IncludeInfractions.UserClick();
  w.OptRange(2).UserClick();
  // The To date is left as the window set it, 09-15-21, so 09-20-21 is later and brings up the
  // question that is answered No.
  w.textFrom.SetText("09-20-21");
  t.host().AnswerMessage(ui::MsgResult::No, "Your from date is later than your to date.");
  p.Command2.UserClick();
  EXPECT_TRUE(t.host().PrintedDocuments().empty()) << "reversed dates print nothing";

  w.textFrom.SetText("09-01-21");
  p.Command2.UserClick();
  // Exactly one document also shows that the two refused clicks before left nothing behind in the
  // printer.
  ASSERT_EQ(t.host().PrintedDocuments().size(), 1u);
  const std::string page = DumpPage(t.host().PrintedDocuments()[0].pages[0].drawing);
  EXPECT_NE(page.find("|Smi|"), std::string::npos) << page;
  EXPECT_NE(page.find("|From 09-01-21 to 09-15-21|"), std::string::npos);
  EXPECT_NE(page.find("|Lee, Joan|"), std::string::npos);
  EXPECT_NE(page.find("|Lee, Jo|"), std::string::npos);
  EXPECT_EQ(page.find("|Charlie|"), std::string::npos) << "jon's entry";
  // A finished run must give the window back: the printing mark cleared and the window enabled for
  // the next job.
  EXPECT_FALSE(w.chkprinting.Value());
  EXPECT_TRUE(w.Enabled());
  EXPECT_EQ(p.JobList.ListIndex(), 0) << "the member printed is the one chosen in the job";
}

TEST_F(StaffReportWindowTest, CrossReferenceListsTheStudentsAndReportsOnTheOneChosen) {
  frmDataAnalysis& w = Open();
  StaffReportPanel& p = w.StaffTab();
  p.StaffList.UserDblClickItem(2);  // Smi
  // The mode fills StaffList with students in place of codes, so an index into it means a student
  // from here on, while JobList keeps its codes.
  p.chkXREF.UserClick();
  EXPECT_EQ(p.Frame1.Caption(), "Click on name for Xref Report");
  EXPECT_EQ(Items(p.StaffList), (Codes{"Lee, Jo", "Lee, Joan"}));
  EXPECT_EQ(Items(p.JobList), (Codes{"Smi"}));
  EXPECT_EQ(w.IncludeTally.Value(), ui::kUnchecked);
  // Printing has to wait until a student is chosen, and the other two buttons move staff codes,
  // which this list does not hold now.
  for (ui::CommandButton* b : {&p.Command2, &p.Command1, &p.cmdClearAll}) EXPECT_FALSE(b->Enabled()) << b->Name();

  // A double click opens the student of the line, by number, though its
  // name is inside the name of the student before it in the file.
  p.StaffList.UserDblClickItem(0);
  EXPECT_EQ(opened, (Codes{"2 Lee Jo"}));
  p.StaffList.UserClickItem(0);
  EXPECT_TRUE(p.Command2.Enabled());
  p.Command2.UserClick();
  ASSERT_EQ(t.host().PrintedDocuments().size(), 1u);
  const std::string page = DumpPage(t.host().PrintedDocuments()[0].pages[0].drawing);
  EXPECT_NE(page.find("Cross Reference to: Jo Lee|"), std::string::npos) << page;
  EXPECT_NE(page.find("|Bravo|"), std::string::npos);
  EXPECT_EQ(page.find("|Alpha|"), std::string::npos);

  // The last code out of the job ends the mode, without landing among the students.
  p.JobList.UserDblClickItem(0);
  EXPECT_FALSE(p.CrossReference());
  EXPECT_EQ(Items(p.StaffList), (Codes{"jon", "lee", "Smi"}));
  EXPECT_EQ(p.Frame1.Caption(), "Double Click to ADD to job");
  EXPECT_FALSE(p.chkXREF.Enabled());

  p.StaffList.UserDblClickItem(0);
  p.chkXREF.UserClick();
  p.chkXREF.UserClick();
  // Three lines, although the double click had just taken jon out of the list: leaving the mode
  // fills it with the codes afresh.
  EXPECT_EQ(Items(p.StaffList).size(), 3u);
  EXPECT_TRUE(p.Command1.Enabled());
  EXPECT_TRUE(p.cmdClearAll.Enabled());
}

TEST_F(StaffReportWindowTest, HelpTextsFollowWhatStandsInTheWay) {
  frmDataAnalysis& w = Open();
  StaffReportPanel& p = w.StaffTab();
  w.chkDataHelp.UserClick();
  // The help text changes only when the pointer moves over a control, so each reading makes a move
  // first and then takes the caption.
  const auto helpOver = [&](ui::Control& c) {
    c.UserMouseMove(0, 0, 10, 10);
    return w.help.Caption();
  };
  // A disabled button hears no pointer; its text for an empty job is the one
  // that decides when both apply.
  EXPECT_EQ(PrintReportHelp(true, false), "You must first add one or more staff codes to the job list on the left.");
  EXPECT_NE(helpOver(p.Label1).find("XREF is currently disabled"), std::string::npos);
  p.StaffList.UserDblClickItem(0);
  EXPECT_EQ(helpOver(p.Command2), "Click here to print the staff report. ");
  EXPECT_EQ(helpOver(p.Label1).find("XREF is currently disabled"), std::string::npos);
  for (ui::CheckBox* box : {&w.IncludeInfractions, &w.IncludeAdmins, &w.IncludeContacts, &w.IncludeTally})
    box->UserClick();
  // The button stays enabled with nothing ticked, so it still hears the pointer and can say why a
  // click would be refused.
  EXPECT_EQ(helpOver(p.Command2), "At least one item in the include group must be checked.");
  EXPECT_EQ(helpOver(p.StaffList), kStaffListHelp);
  EXPECT_EQ(helpOver(p.cmdClearAll), kClearAllHelp);
  EXPECT_EQ(helpOver(p.Command1), kAddAllHelp);
  EXPECT_EQ(helpOver(p.JobList), kJobListHelp);
  // Turned on last, because the mode disables Add All and Clear All, and their help could not be
  // read by pointer afterwards.
  p.chkXREF.UserClick();
  EXPECT_EQ(helpOver(p.StaffList), kXrefStudentsHelp);
}

}  // namespace
}  // namespace kvt::test
