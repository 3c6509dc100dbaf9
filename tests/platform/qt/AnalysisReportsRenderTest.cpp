// The frequent infractions, consequence count and student/consequence tabs
// and the student summary in real windows on the sample school, left as
// pictures for a person to look at (qt-output/analysis-frequent.png,
// analysis-count.png, analysis-stucons.png, student-summary.png), and the
// consequence table printed to the PDF printer and read back with pdftotext.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "DataAnalysisTab.h"
#include "SampleSchoolWindows.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "analysis/windows/frmStuConsReport.h"
#include "analysis/windows/frmStudentSummery.h"
#include "core/records/StudentFile.h"
#include "core/services/PortCalls.h"
#include "data/StudentRecord.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class AnalysisReportsRender : public SampleSchoolWindows {
 protected:
  AnalysisReportsRender() : SampleSchoolWindows("analysis-reports") {}
};

TEST_F(AnalysisReportsRender, FrequentTabViewsItsList) {
  frmDataAnalysis& w = DataAnalysisOnTab(*state, 5);
  FrequentPanel& f = w.Frequent();
  ASSERT_GT(f.InfractionsList.ListCount(), 0);
  // Every infraction is marked and the minimum set to 1 before the list is asked for, so that the
  // student list has the best chance of holding someone. Events run in between so the window takes
  // in each change.
  Click(host, f.cmdMarkAll);
  f.MinBox.SetText("1");
  RunEventsFor(20);
  f.Command4.UserMouseUp(1, 0, 0, 0);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, f.stuList).visible);
  ASSERT_GT(f.stuList.ListCount(), 0);
  Picture(w, "analysis-frequent.png");
  w.Unload();
}

TEST_F(AnalysisReportsRender, ConsequenceCountShowsItsTableAndPrintsIt) {
  frmDataAnalysis& w = DataAnalysisOnTab(*state, 10);
  ConsequenceCountPanel& c = w.ConsequenceTable();
  EXPECT_TRUE(Probe(host, c.TheConsequence(0)).visible);
  Picture(w, "analysis-count.png");
  // Forgets files told of earlier, so the size of 1 checked below counts this print alone.
  t.toldFiles.clear();
  // The answer is queued before the click, because a box opened by the click holds the test up
  // until somebody presses its button.
  Later(host, 40, [] { AnswerBox("OK"); });
  Click(host, c.cmdPrintTable);
  RunEventsFor(60);
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  // The PDF lies in the test's own folder, which goes after a passing run; this copy stays in the
  // output folder. Without overwrite_existing a second run would throw on the copy left by the
  // first.
  std::filesystem::copy_file(t.toldFiles.front(), OutputFolder() / "analysis-count.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfToText(t.toldFiles.front(), {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  // The last two parts are read from the window itself, so the printed page is compared with what
  // the screen shows for row 0.
  for (const std::string& part : {std::string("Quorin Level System Consequence Count"), std::string("Consequence"),
                                  std::string("Number of consequences assigned"), c.TheConsequence(0).Caption(),
                                  c.theCount(0).Caption()})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  w.Unload();
}

TEST_F(AnalysisReportsRender, StudentConsequenceListOpensItsWindow) {
  frmDataAnalysis& w = DataAnalysisOnTab(*state, 7);
  StuConsPanel& p = w.StudentConsequences();
  Picture(w, "analysis-stucons-tab.png");
  Click(host, p.cmdCheckAll);
  RunEventsFor(20);
  Click(host, p.cmdViewStuConsList);
  RunEventsFor(40);
  frmStuConsReport& r = state->forms->Get<frmStuConsReport>();
  ASSERT_TRUE(ProbeWindow(host, r).visible);
  Picture(r, "analysis-stucons.png");
  r.Unload();
  w.Unload();
}

TEST_F(AnalysisReportsRender, StudentSummaryOfAStudentWithHistory) {
  ProgramState& s = *state;
  std::string read;
  std::uint32_t chosen = 0;
  std::size_t most = 0;
  // Picks the student with the longest history, taking the first '/' as the end of the used part:
  // a '/' at position 12 counts as 12, and no '/' at all counts as the full 176. The strict
  // comparison keeps the first student on a tie and passes over a history that starts with '/', so
  // chosen stays 0 when nobody has one.
  for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
    const StudentRecord r(s.core.studentFile.View(n, read));
    const std::size_t used = r.HistoryView().find('/');
    const std::size_t filled = used == std::string_view::npos ? 176 : used;
    if (filled > most) {
      most = filled;
      chosen = n;
    }
  }
  ASSERT_NE(chosen, 0u);
  OpenWindow(s, s.ports.analysis.studentSummary, ReadStudent(s, chosen));
  RunEventsFor(20);
  frmStudentSummery& w = s.forms->Loaded<frmStudentSummery>();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  // The two lists are added together, since the chosen student's history may fill either of them.
  EXPECT_GT(w.SummeryInfractionList.ListCount() + w.SummeryAdmin.ListCount(), 0);
  Picture(w, "student-summary.png");
  w.Unload();
  s.core.CurrentRecordNo = 0;
}

}  // namespace
}  // namespace kvt::qt::testing
