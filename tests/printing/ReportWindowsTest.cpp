// The report windows: the report options of the record window's student
// and the group reports of a member list, with their marks, counter,
// date boxes and confirmations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/StudentFile.h"
#include "core/services/MasterLog.h"
#include "platform/print/PageDump.h"
#include "printing/ConnectPrinting.h"
#include "printing/reports/GroupReportRows.h"
#include "printing/reports/ReportRequests.h"
#include "printing/reports/windows/frmGroupReports.h"
#include "printing/reports/windows/frmReportOptions.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Drives the two report windows through a headless host: clicks, typed text and message answers go
// in, and captions, row marks, printed documents and log lines are read back. The fixture attaches
// the screen and connects printing before a test runs, since the windows are opened through those
// connections. A test first puts students in the file, then opens a window, because each report is
// read from the student's record. Printed documents, questions asked and the report settings pile
// up in shared state within one test, so later checks count on what earlier steps left.
const std::string kMark(1, kReportMark);

class ReportWindowsTest : public PrintingTest {
 protected:
  // The empty first name keeps the list in step with the infraction codes: entries coded A print
  // as "Late to class" and those coded B as "Fighting", which the tests look for on the pages.
  ReportWindowsTest() {
    t.AttachScreen();
    ConnectPrinting(s());
    s().core.site.InfractionNames = {"", "Late to class", "Fighting"};
  }

  headless::HeadlessHost& host = t.host();

  // Students in name order; those named in `empty` have no entries.
  void Students(const std::vector<std::string>& names, const std::vector<std::string>& empty = {}) {
    // The number is raised before its first use, so record numbers start at 1 and the ID is 100
    // more: the second name becomes record 2 with ID S102.
    std::uint32_t n = 0;
    for (const std::string& name : names) {
      RecordBuilder b;
      b.Name(name).StudentID("S" + std::to_string(100 + ++n));
      // One entry from yesterday is enough to keep a student marked when the skip box unmarks
      // those without entries.
      if (std::find(empty.begin(), empty.end(), name) == empty.end()) b.History({Inf('A', 1)});
      Put(n, b.Build());
    }
  }

  // The names on the documents printed, first name first.
  std::vector<std::string> Printed(const std::vector<std::string>& candidates) {
    // The result follows the order of printing, not that of the candidates, so comparing it also
    // checks the sequence. It searches the first page of each document, and names must be given as
    // printed, such as "Bob Baker".
    std::vector<std::string> out;
    for (const PrintedDocument& d : host.PrintedDocuments()) {
      const std::string grid = RenderTextGrid(d.pages.at(0).drawing);
      for (const std::string& name : candidates)
        if (grid.find(name) != std::string::npos) out.push_back(name);
    }
    return out;
  }

  // At least one member needs a name, since a group without any opens no window. The window stands
  // 300 to the right of and 500 below the position passed, so 1000 and 2000 become 1300 and 2500.
  frmGroupReports& Group(const std::vector<std::string>& members) {
    OpenGroupReports(s(), "Members of Chess Club", 1000, 2000, members);
    return s().forms->Loaded<frmGroupReports>();
  }

  // The mark is part of the row's text, so the marks are read from the rows themselves and can be
  // compared with the counter, which is kept apart from them.
  static std::vector<bool> Marks(const frmGroupReports& w) {
    std::vector<bool> out;
    for (int i = 0; i < w.ListPrintJob.ListCount(); ++i) out.push_back(RowMarked(w.ListPrintJob.List(i)));
    return out;
  }
};

TEST_F(ReportWindowsTest, ADateRangeIsCheckedAndPutInItsShortForm) {
  struct Case {
    const char* start;
    const char* end;
    DateBox failed;
    const char* title;
  };
  // Dates may be typed with slashes or dashes and with or without a year. "9/1/21" comes back as
  // 09-01, and the title carries month and day alone. A date that can't be read, or an empty one,
  // names the box at fault so that the window can put the focus there.
  const Case cases[] = {
      {"9/1", "09-15-21", DateBox::None, "From: 09-01 to 09-15"},
      {"9/1/21", "9/3", DateBox::None, "From: 09-01 to 09-03"},
      {"soon", "9/3", DateBox::Start, ""},
      {"9/1", "", DateBox::End, ""},
  };
  for (const Case& c : cases) {
    const RangeCheck got = CheckDateRange(s(), c.start, c.end);
    EXPECT_EQ(got.failed, c.failed) << c.start << " " << c.end;
    // A failed check yields no usable range, so a title is built just for the cases that pass.
    if (c.failed == DateBox::None) {
      EXPECT_EQ(RequestOf(ReportKind::DateRange, got.start, got.end).title, c.title);
    }
  }
  EXPECT_EQ(RequestOf(ReportKind::Full).days, 365);
  EXPECT_EQ(RequestOf(ReportKind::Short).title, "Short Report");
}

TEST_F(ReportWindowsTest, ReportOptionsPrintTheChosenReportOfTheRecordWindowsStudent) {
  Students({"Adams Ann"});
  // The entries lie 1, 10 and 20 days back, so a range in the middle can take in the B entry and
  // leave out both A entries.
  StudentRecord r = RecordBuilder().Name("Adams Ann").StudentID("S101").DataSince(Ago(30))
                        .History({Inf('A', 1), Inf('B', 10), Inf('A', 20)}).Build();
  // This replaces the record that Students wrote with the single entry.
  Put(1, r);
  ReadCurrentRecord(s(), 1);
  // The window's label shows this register, while the report is made from the student passed to
  // the port on the next line.
  s().core.registers.StudentName = "Ann Adams";
  s().ports.printing.reportOptions(s(), ShownStudent(s()));  // the record window's "Print Reports"
  frmReportOptions& w = s().forms->Loaded<frmReportOptions>();
  EXPECT_EQ(w.Label2.Caption(), "Ann Adams");
  EXPECT_EQ(w.EndDate.Text(), s().core.dt);
  EXPECT_FALSE(w.StartDate.Enabled());
  EXPECT_FALSE(w.optIndivid.Enabled());
  // The date boxes stay disabled until the date range is chosen.
  w.optFromTo.UserClick();
  EXPECT_TRUE(w.StartDate.Enabled() && w.EndDate.Enabled());
  // A bad start date must stop the print before anything reaches the printer, and leave the window
  // open with the focus on the box to correct.
  w.StartDate.SetText("nonsense");
  w.cmdPrint.UserClick();
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_TRUE(w.StartDate.HasFocus());
  EXPECT_TRUE(host.PrintedDocuments().empty());
  EXPECT_TRUE(w.Visible()) << "the window stays";
  // With today at 09-15-21, these are 09-03 and 09-07, which enclose the entry of 09-05.
  const std::string start = DateCode(s(), Ago(12)), end = DateCode(s(), Ago(8));
  // Typed as 09/03 without a year, to show that printing rewrites the box as 09-03.
  w.StartDate.SetText(start.substr(0, 2) + "/" + start.substr(3, 2));
  w.EndDate.SetText(end);
  w.cmdPrint.UserClick();
  EXPECT_EQ(w.StartDate.Text(), start.substr(0, 5));
  EXPECT_EQ(w.EndDate.Text(), end.substr(0, 5));
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string page = RenderTextGrid(host.PrintedDocuments()[0].pages.at(0).drawing);
  EXPECT_NE(page.find("From: " + start.substr(0, 5) + " to " + end.substr(0, 5)), std::string::npos) << page;
  EXPECT_NE(page.find("Fighting"), std::string::npos) << "the entry inside the range\n" << page;
  EXPECT_EQ(page.find("Late to class"), std::string::npos) << "the entries outside it\n" << page;
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(w.Loaded()) << "taken off the screen, not unloaded";
  EXPECT_EQ(s().printing.ReportWindowDays, 500);
  // The student is no longer in the file: its record now holds another.
  s().core.studentFile.Write(1, RecordBuilder().Name("Brown Bob").StudentID("S102").Build().Bytes());
  // The first print only hid the window, so the same instance comes back with its student and can
  // print again.
  w.Show();
  w.optFull.UserClick();
  w.cmdPrint.UserClick();
  EXPECT_EQ(host.PrintedDocuments().size(), 1u) << "no report of whoever the record holds now";
  // The student who wasn't found leaves one line in the master log in place of a report.
  EXPECT_EQ(t.LinesIfAny(MasterLogPath(s())).size(), 1u);
}

// The record screen's Quick Report: the full report, its days set here.
TEST_F(ReportWindowsTest, TheQuickReportIsTheFullReportOverAYear) {
  Students({"Adams Ann"});
  // The entry is 30 days old: outside the 21 days left in the state below, but inside the 365 of a
  // full report.
  const StudentRecord r = RecordBuilder().Name("Adams Ann").StudentID("S101").DataSince(Ago(35))
                              .History({Inf('A', 30)}).Build();
  Put(1, r);
  s().printing.ReportWindowDays = 21;  // whatever a print before left
  // This route opens no window, so nothing but the print itself can set the number of days.
  s().ports.printing.printFullReport(s(), ReadStudent(s(), 1));
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string page = RenderTextGrid(host.PrintedDocuments()[0].pages.at(0).drawing);
  EXPECT_NE(page.find("Full Report"), std::string::npos) << page;
  EXPECT_NE(page.find("Late to class"), std::string::npos) << "an entry older than 21 days\n" << page;
  EXPECT_EQ(s().printing.ReportWindowDays, 365);
}

TEST_F(ReportWindowsTest, RowClicksMarksAndTheSkipBoxKeepTheCounterRight) {
  // The members carry a comma after the last name and the file doesn't, so the window has to match
  // "Adams, Ann" with "Adams Ann".
  const std::vector<std::string> members{"Adams, Ann", "Baker, Bob", "Clark, Cy", "Dunn, Di", "Evans, Ed", ""};
  Students({"Adams Ann", "Baker Bob", "Clark Cy", "Dunn Di", "Evans Ed"}, {"Baker Bob", "Clark Cy"});
  frmGroupReports& w = Group(members);
  EXPECT_EQ(w.Caption(), "KVT Print Group Reports - Members of Chess Club");
  EXPECT_EQ(w.Left(), 1300);
  EXPECT_EQ(w.Top(), 2500);
  ASSERT_EQ(w.ListPrintJob.ListCount(), 5) << "a member row without a name is left out";
  EXPECT_EQ(w.ListPrintJob.List(0), kMark + "Adams, Ann");
  EXPECT_EQ(w.counter.Caption(), "5");
  // Unmark Baker, Dunn and Evans by hand; Baker and Clark have no entries.
  for (const int row : {1, 3, 4}) w.ListPrintJob.UserClickItem(row);
  EXPECT_EQ(w.counter.Caption(), "2");
  EXPECT_EQ(w.ListPrintJob.ListIndex(), 4) << "the row clicked stays selected";
  // Baker is already unmarked, so the counter may drop for Clark alone. Subtracting both students
  // without entries would give 0 where one mark remains.
  w.chkSkip.UserClick();
  EXPECT_EQ(Marks(w), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(w.counter.Caption(), "1") << "only Clark was marked of those the box unmarks";
  // Unchecking marks every row, including those unmarked by hand before the box was checked.
  w.chkSkip.UserClick();  // unchecked: "Mark All"
  EXPECT_EQ(Marks(w), std::vector<bool>(5, true));
  EXPECT_EQ(w.counter.Caption(), "5");
  w.Command2.UserClick();  // "Clear All"
  EXPECT_EQ(Marks(w), std::vector<bool>(5, false));
  EXPECT_EQ(w.counter.Caption(), "0");
  EXPECT_EQ(w.ListPrintJob.ListIndex(), -1);
  w.Check1.SetValue(ui::kChecked);  // busy
  // While Check1 is checked a row click must change neither mark nor counter.
  w.ListPrintJob.UserClickItem(2);
  EXPECT_EQ(w.counter.Caption(), "0");
}

TEST_F(ReportWindowsTest, PrintConfirmsAndPrintsTheMarkedStudentsOnly) {
  Students({"Adams Ann", "Baker Bob", "Clark Cy"});
  // The fourth member has no record in the file, yet it gets a row and a mark like the others.
  frmGroupReports& w = Group({"Adams, Ann", "Baker, Bob", "Clark, Cy", "Nobody, Known"});
  const std::vector<std::string> names{"Ann Adams", "Bob Baker", "Cy Clark"};
  w.Command2.UserClick();
  // The text is the message this answer is meant for, shown when Print is clicked with no row
  // marked.
  host.AnswerMessage(ui::MsgResult::OK, "No names marked for printing.");
  w.Command3.UserClick();
  EXPECT_TRUE(host.PrintedDocuments().empty());
  // With a single mark the question names the student, first name first, and gives no count.
  w.ListPrintJob.UserClickItem(1);
  answer = ui::MsgResult::Cancel;
  w.Command3.UserClick();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), "Print only one report on Bob Baker.");
  EXPECT_TRUE(host.PrintedDocuments().empty()) << "Cancel prints nothing";
  // Cancel left Baker's mark in place, so these two clicks bring the total to three.
  for (const int row : {2, 3}) w.ListPrintJob.UserClickItem(row);
  answer = ui::MsgResult::OK;
  // Printing reads other students' records, so the buffer and its number are filled with
  // recognisable values to show that both are put back.
  s().core.CurrentRecord = RecordBuilder().Name("Open Record").Build();
  s().core.CurrentRecordNo = 7;
  w.Option2.UserClick();
  w.Command3.UserClick();
  // The question counts marks, not records found: three are announced although two reports can be
  // printed.
  EXPECT_EQ(asked.back(), "Print a total of 3 reports?");
  EXPECT_EQ(Printed(names), (std::vector<std::string>{"Bob Baker", "Cy Clark"}));
  EXPECT_NE(RenderTextGrid(host.PrintedDocuments().back().pages.at(0).drawing).find("Short Report"),
            std::string::npos);
  // Row 3 is marked but has no record, so the selection stays on Clark's row.
  EXPECT_EQ(w.ListPrintJob.ListIndex(), 2) << "the last row printed";
  EXPECT_EQ(s().core.CurrentRecord.NameTrimmed(), "Open Record") << "the record window's buffer is kept";
  EXPECT_EQ(s().core.CurrentRecordNo, 7u);
  const std::vector<std::string> log = t.LinesIfAny(MasterLogPath(s()));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Nobody Known"), std::string::npos) << log[0];
}

TEST_F(ReportWindowsTest, DateBoxesFollowTheChoiceAndSayWhenADateMakesNoSense) {
  Students({"Adams Ann"});
  frmGroupReports& w = Group({"Adams, Ann"});
  EXPECT_FALSE(w.textStart.Enabled());
  w.Option3.UserClick();
  EXPECT_TRUE(w.textStart.Enabled() && w.textEnd.Enabled());
  EXPECT_EQ(w.textStart.BackColor(), ui::Rgb(255, 255, 255));
  w.textStart.UserFocus();
  w.textStart.UserType("never");
  // The date is checked when the focus leaves its box, so moving to another control is what brings
  // up the warning and disables Print.
  w.Option3.UserFocus();
  EXPECT_EQ(w.warning.Caption(), "Warning: Start date does not make sense");
  EXPECT_TRUE(w.warning.Visible());
  EXPECT_FALSE(w.Command3.Enabled());
  // Setting the text doesn't run the check. The box has to take and lose the focus before the
  // warning goes and Print is enabled again.
  w.textStart.SetText("9/2");
  w.textStart.UserFocus();
  w.Option3.UserFocus();
  EXPECT_EQ(w.textStart.Text(), "09-02");
  EXPECT_TRUE(w.Command3.Enabled());
  EXPECT_FALSE(w.warning.Visible());
  w.Option1.UserClick();
  EXPECT_FALSE(w.textStart.Enabled());
  EXPECT_EQ(w.textStart.BackColor(), ui::Rgb(0xC0, 0xC0, 0xC0));
  // Starting from false lets the test see both changes: true for the print with the box checked,
  // and back to false once the window closes.
  s().recordScreen.ShowAll = false;
  w.chkBeyondRestart.UserClick();
  answer = ui::MsgResult::OK;
  w.Command3.UserClick();
  EXPECT_TRUE(s().recordScreen.ShowAll);
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  EXPECT_NE(RenderTextGrid(host.PrintedDocuments()[0].pages.at(0).drawing).find("Full Report"), std::string::npos);
  w.Command4.UserClick();  // "Close"
  EXPECT_FALSE(s().recordScreen.ShowAll);
  EXPECT_FALSE(w.Loaded());
}

TEST_F(ReportWindowsTest, HelpTextFollowsThePointerWhileHelpIsChecked) {
  Students({"Adams Ann"});
  frmGroupReports& w = Group({"Adams, Ann"});
  // Before help is checked, moving the pointer must not bring up the warning label, which also
  // serves as the help line.
  w.Command4.UserMouseMove(0, 0, 10, 10);
  EXPECT_FALSE(w.warning.Visible());
  w.help.UserClick();
  EXPECT_TRUE(w.warning.Visible());
  w.Command4.UserMouseMove(0, 0, 10, 10);
  EXPECT_EQ(w.warning.Caption(), "Click here or press [Esc] key when finished.");
  // The help for the counter is built from the current number of marks, here the group's one
  // member.
  w.counter.UserMouseMove(0, 0, 1, 1);
  EXPECT_EQ(w.warning.Caption(), "This indicates that 1 names are marked and 1 reports will be printed at one time "
                                 "when you click the Print button above.");
  w.Option3.UserClick();
  // With the date range chosen and no start date entered, the frame asks for the date.
  w.Frame1.UserMouseMove(0, 0, 1, 1);
  EXPECT_EQ(w.warning.Caption(), "You need enter a correct starting date");
}

TEST_F(ReportWindowsTest, ADoubleClickOpensTheRecordAndLeavesTheMark) {
  Students({"Adams Ann", "Baker Bob"});
  frmGroupReports& w = Group({"Adams, Ann", "Baker, Bob"});
  std::vector<std::string> shown;
  // The lambda keeps a reference to the local list and stands in for the record screen, so the
  // test sees which student and record number a double click passes on.
  s().ports.recordScreen.video = [&shown](ProgramState&, const StudentOnFile& student) {
    shown.push_back(student.record.NameTrimmed() + " " + std::to_string(student.recordNo));
  };
  w.ListPrintJob.UserDblClickItem(1);
  EXPECT_EQ(shown, std::vector<std::string>{"Baker Bob 2"});
  EXPECT_EQ(Marks(w), (std::vector<bool>{true, true}));
  EXPECT_EQ(w.counter.Caption(), "2");
  // Row 0 is unmarked first, because a double click has to leave the mark alone in either state.
  // Starting from marked rows alone wouldn't tell "kept" from "set".
  w.ListPrintJob.UserClickItem(0);
  w.ListPrintJob.UserDblClickItem(0);
  EXPECT_EQ(Marks(w), (std::vector<bool>{false, true})) << "an unmarked row stays unmarked";
  EXPECT_EQ(w.counter.Caption(), "1");
}

TEST_F(ReportWindowsTest, AGroupWithoutMembersSaysSo) {
  host.AnswerMessage(ui::MsgResult::OK, "There are no members in this group.");
  // A name of one blank counts as no name, just like an empty one, so nothing is left to list and
  // no window stays loaded.
  OpenGroupReports(s(), "Members", 0, 0, {"", " "});
  EXPECT_EQ(s().forms->Existing(frmGroupReports::kName), nullptr);
}

}  // namespace
}  // namespace kvt::test
