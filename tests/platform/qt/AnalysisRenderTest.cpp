// The analysis window in a real window on the sample school, left as
// pictures (qt-output/analysis-staff.png as it opens, analysis-rank.png
// with the rank list built, analysis-award.png with the award frame,
// analysis-staff-job.png and analysis-staff-xref.png of the staff tab) for a
// person to look at, and the rank list, the event lists and a staff report
// printed to the PDF printer and read back with pdftotext.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "DataAnalysisTab.h"
#include "SampleSchoolWindows.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "analysis/windows/frmExtensions.h"
#include "printing/printers/windows/frmPrintCancel.h"
#include "core/records/HistoryGrowth.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class AnalysisRender : public SampleSchoolWindows {
 protected:
  AnalysisRender() : SampleSchoolWindows("analysis") {}
  // Looks through the flags of the students, numbered from 1, and stops at the first that has a W.
  // The rank test uses it to know whether a question will come up.
  bool AnyWithdrawn() {
    std::string read;
    for (std::uint32_t n = 1; n <= state->core.StudentCount; ++n)
      if (StudentRecord(state->core.studentFile.View(n, read)).FlagRegister().find('W') != std::string::npos) return true;
    return false;
  }
};

TEST_F(AnalysisRender, OpensOnItsTabsBuildsTheRankListAndPrintsIt) {
  ProgramState& s = *state;
  OpenWindow(s, s.ports.analysis.showDataAnalysis);
  RunEventsFor(20);
  frmDataAnalysis& w = s.forms->Loaded<frmDataAnalysis>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "KVT Data Analysis");
  EXPECT_FALSE(Probe(host, w.lblNotBuilt).visible);
  Picture(w, "analysis-staff.png");

  w.DataTabStrip.UserChooseTab(2);
  RunEventsFor(20);
  // The answer is queued before the click because no later line of the test can run while a box
  // waits for it. Without a W no question is expected, and no answer is queued.
  if (AnyWithdrawn()) Later(host, 40, [] { AnswerBox("No"); });
  Click(host, *w.cmdViewList);
  RunEventsFor(20);
  ASSERT_GT(w.ReverseList->ListCount(), 0);
  // The total on the window must agree with the number of rows in the list.
  EXPECT_EQ(Probe(host, *w.total).text, std::to_string(w.ReverseList->ListCount()));
  Picture(w, "analysis-rank.png");

  Click(host, *w.cmdShowAwardFrame);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, *w.Frame8).visible);
  Picture(w, "analysis-award.png");
  // The award frame is cancelled again, so the rank list is what gets printed below.
  Click(host, *w.cmdBonusCancel);
  RunEventsFor(20);

  // Leaves out the first five characters of the entry, since just the rest is looked for in the
  // printout. The check above that the list is not empty must come first, as substr throws on a
  // text shorter than five.
  const std::string first = w.ReverseList->List(0).substr(5);
  t.toldFiles.clear();
  // Called directly rather than by a click, and the file is expected as soon as the call returns,
  // with no events run in between.
  w.PrintOrExport(0);
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  std::filesystem::copy_file(t.toldFiles.front(), OutputFolder() / "analysis-rank.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfToText(t.toldFiles.front(), {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  for (const std::string& part : {std::string("=== Total Demerits ==="), std::string("Rank Order of Students by Demerits From:"),
                                  std::string("1 - ") , first})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  w.Unload();
}

TEST_F(AnalysisRender, EventTabCountsItsListsAndPrintsBoth) {
  ProgramState& s = *state;
  frmDataAnalysis& w = DataAnalysisOnTab(s, 3);
  EventReportsPanel& e = w.Events();
  Click(host, e.cmdViewInfractionList);
  RunEventsFor(20);
  ASSERT_GT(e.sortedStaffList.ListCount(), 0);
  EXPECT_EQ(ProbeWindow(host, w).title, "Infractions for All Staff");
  Picture(w, "analysis-events.png");

  // Taken from the data behind the list before printing. The check of ListCount above guards
  // front(), which needs at least one member.
  const std::string firstStaff = e.Shown().staff.front().name;
  t.toldFiles.clear();
  Click(host, e.cmdPrintBoth);
  RunEventsFor(20);
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  std::filesystem::copy_file(t.toldFiles.front(), OutputFolder() / "analysis-events.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfToText(t.toldFiles.front(), {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  for (const std::string& part : {std::string("Infractions for All Staff"), std::string("Report printed"),
                                  std::string("number of events, actual number of items"), firstStaff})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  w.Unload();
}

TEST_F(AnalysisRender, StaffTabPrintsAMembersReportThroughTheProgressWindow) {
  ProgramState& s = *state;
  OpenWindow(s, s.ports.analysis.showDataAnalysis);
  RunEventsFor(20);
  frmDataAnalysis& w = s.forms->Loaded<frmDataAnalysis>();
  StaffReportPanel& p = w.StaffTab();
  ASSERT_GT(p.StaffList.ListCount(), 0);
  EXPECT_FALSE(Probe(host, w.lblNotBuilt).visible);
  // The member with the most entries makes the fullest page.
  const std::vector<StaffMember> members = StaffMembersOf(s);
  std::string busiest;
  std::size_t most = 0;
  std::string read;
  for (const StaffMember& m : members) {
    std::size_t n = 0;
    for (std::uint32_t r = 1; r <= s.core.StudentCount; ++r) {
      const StudentRecord record(s.core.studentFile.View(r, read));
      const std::string_view h = record.HistoryView();
      // The history is a row of eight-byte entries: the first byte is the kind and the next two
      // are the staff key. An incomplete tail is not read: with 20 bytes the loop takes 0 and 8
      // and stops at 16, because 16 + 8 is more than 20.
      for (std::size_t at = 0; at + 8 <= h.size(); at += 8)
        if (h.substr(at + 1, 2) == m.key && h[at] == 'D') ++n;
    }
    // Strictly greater, so the first of equals wins: counts of 3, 5 and 5 choose the second
    // member. If nobody has a D entry, busiest stays empty and the check below stops the test.
    if (n > most) most = n, busiest = m.code;
  }
  ASSERT_FALSE(busiest.empty());
  // Sixty more entries of the member on one student: the report breaks a
  // page inside that student, where the job lets the progress window hear
  // Escape.
  std::string key;
  // The list on the window shows the code, while history entries carry the key, so the key is
  // looked up here.
  for (const StaffMember& m : members)
    if (m.code == busiest) key = m.key;
  // AddHistoryEntry is given no student, so the record it adds to has to be made the current one
  // first.
  ReadCurrentRecord(s, 1);
  for (int i = 0; i < 60; ++i)
    ASSERT_TRUE(AddHistoryEntry(s, HistoryEntry::Make('D', key, s.core.site.InfractionCodes[1], "1.", s.core.dj)));
  // The double click stands for the user picking the member for the job; the check below expects
  // exactly one pick.
  for (int i = 0; i < p.StaffList.ListCount(); ++i)
    if (p.StaffList.List(i) == busiest) p.StaffList.UserDblClickItem(i);
  RunEventsFor(20);
  ASSERT_EQ(p.JobList.ListCount(), 1);
  Picture(w, "analysis-staff-job.png");

  t.toldFiles.clear();
  Click(host, p.Command2);
  RunEventsFor(20);
  EXPECT_FALSE(s.forms->Get<frmPrintCancel>().Loaded()) << "the progress window closes with the job";
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  std::filesystem::copy_file(t.toldFiles.front(), OutputFolder() / "analysis-staff.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfToText(t.toldFiles.front(), {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  // The "continued from previous page" line depends on the sixty added entries, which carry one
  // student's list over a page break.
  for (const std::string& part : {busiest, std::string("Staff report, printed"),
                                  std::string("From beginning of school to"), std::string("Infractions reported:"),
                                  std::string("continued from previous page"),
                                  std::string("Total Infractions (number of items checked")})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

  // The box turns the staff list to cross references; the frame's caption shows that the click has
  // taken effect.
  Click(host, p.chkXREF);
  RunEventsFor(20);
  ASSERT_GT(p.StaffList.ListCount(), 0);
  EXPECT_EQ(Probe(host, p.Frame1).text, "Click on name for Xref Report");
  Picture(w, "analysis-staff-xref.png");
  w.Unload();
}

TEST_F(AnalysisRender, ExtensionViewerShowsAStudentsChain) {
  ProgramState& s = *state;
  std::string read, id;
  // Stops at the first student whose history contains the EXTE mark; id stays empty if there is
  // none, and the test is then skipped.
  for (std::uint32_t n = 1; n <= s.core.StudentCount && id.empty(); ++n) {
    const StudentRecord r(s.core.studentFile.View(n, read));
    if (r.HistoryView().find("EXTE") != std::string_view::npos) id = kvt::RTrim(r.StudentID());
  }
  if (id.empty()) GTEST_SKIP() << "the sample school has no extended history";
  // The id is captured by copy because the answer runs later, from the event loop. It is queued
  // before ShowExtensions, which asks for the student.
  Later(host, 40, [id] { AnswerBox("OK", id); });
  ShowExtensions(s);
  RunEventsFor(20);
  frmExtensions& w = s.forms->Loaded<frmExtensions>();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  EXPECT_NE(Probe(host, w.Label3).text, "Label3") << "the student's first extension record is shown";
  Click(host, w.Label4);
  RunEventsFor(20);
  Picture(w, "extension-viewer.png");
  w.Unload();
}

}  // namespace
}  // namespace kvt::qt::testing
