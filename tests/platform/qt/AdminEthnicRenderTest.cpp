// The direct assignments window and the ethnicity table in real windows on
// the sample school, left as pictures (qt-output/admin-report.png,
// ethnicity.png) for a person to look at, and one printout of each to the
// PDF printer read back with pdftotext.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "DataAnalysisTab.h"
#include "SampleSchoolWindows.h"
#include "analysis/windows/frmAdminReport.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "analysis/windows/frmEthnicity.h"
#include "platform/ui/Keys.h"
#include "core/services/PortCalls.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class AdminEthnicRender : public SampleSchoolWindows {
 protected:
  AdminEthnicRender() : SampleSchoolWindows("admin-ethnic") {}
  // Keeps a copy of the printed file under the given name, replacing the one from an earlier run,
  // and returns its text with the layout kept. An empty result means no file or a failed
  // conversion, so callers check for it. EXPECT is used because ASSERT can only return from a
  // function without a result.
  std::string PrintedText(const char* name) {
    EXPECT_EQ(t.toldFiles.size(), 1u) << "one document";
    if (t.toldFiles.empty()) return {};
    std::filesystem::copy_file(t.toldFiles.front(), OutputFolder() / name,
                               std::filesystem::copy_options::overwrite_existing);
    return PdfToText(t.toldFiles.front(), {"-layout"});
  }
};

TEST_F(AdminEthnicRender, TheAssignmentsWindowShowsItsCountsAndPrintsTheDetailedReport) {
  ProgramState& s = *state;
  frmDataAnalysis& w = DataAnalysisOnTab(*state, 6);
  Picture(w, "analysis-admin-tab.png");
  Click(host, w.AdminEthnic().Command5);
  // The click's work is done by events, so they must run before the new window is looked up.
  RunEventsFor(20);
  frmAdminReport& r = s.forms->Loaded<frmAdminReport>();
  ASSERT_TRUE(ProbeWindow(host, r).visible);
  EXPECT_FALSE(ProbeWindow(host, w).visible) << "the analysis window waits hidden";
  EXPECT_EQ(ProbeWindow(host, r).title, r.Caption());
  Picture(r, "admin-report.png");

  // PrintedText expects exactly one file, so reports of earlier prints are cleared first.
  t.toldFiles.clear();
  Click(host, r.Command1);
  RunEventsFor(20);
  const std::string text = PrintedText("admin-detailed.pdf");
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  for (const std::string& part : {std::string("Administrative Direct Assignments"), std::string("Consequence:"),
                                  std::string("totals:"), std::string("Consequence Legend:"),
                                  std::string("All consequences (total)")})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  PressKey(host, ui::key::Escape);  // does what Close does
  RunEventsFor(20);
  // The form is asked after its window has closed, so r has to stay valid beyond that.
  EXPECT_FALSE(r.Loaded());
  EXPECT_TRUE(ProbeWindow(host, w).visible);
  w.Unload();
}

TEST_F(AdminEthnicRender, TheEthnicityTableShowsItsBlocksAndPrintsThem) {
  ProgramState& s = *state;
  frmDataAnalysis& w = DataAnalysisOnTab(*state, 4);
  Picture(w, "analysis-ethnic-tab.png");
  Click(host, w.AdminEthnic().Command7);
  RunEventsFor(20);
  frmEthnicity& e = s.forms->Loaded<frmEthnicity>();
  // Tested before Shown() is followed below: without a table there are no rows to compare.
  if (!e.Shown()) GTEST_SKIP() << "the sample school has more than fourteen ethnic codes";
  ASSERT_TRUE(ProbeWindow(host, e).visible);
  // The first label on the window must be that of the first row of the first block in the data
  // behind it.
  EXPECT_EQ(Probe(host, e.EthnicCodeAll(0)).text, e.Shown()->at(0).rows.at(0).label);
  Picture(e, "ethnicity.png");
  // The table is switched to levels before printing, and the printed text is then searched for the
  // heading about levels.
  Click(host, e.optByQX);
  RunEventsFor(20);
  Picture(e, "ethnicity-on-levels.png");

  t.toldFiles.clear();
  Click(host, e.cmdPrintTable);
  RunEventsFor(20);
  const std::string text = PrintedText("ethnicity.pdf");
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  for (const std::string& part : {std::string("Ethnicity and Disproportionallity at"), std::string("All School"),
                                  std::string("QX4"), std::string("Percentage of Race on Quorin Levels"),
                                  std::string("Use good judgement when interpreting this data.")})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  // No Close button: Esc closes the table as its close box would, then the analysis window.
  PressKey(host, ui::key::Escape);
  RunEventsFor(20);
  EXPECT_FALSE(e.Loaded());
  // EXPECT lets the test go on after a failure, so a window that Escape did not close is unloaded
  // here rather than left open for what follows.
  if (e.Loaded()) e.Unload();
  RunEventsFor(20);
  // The second Escape is meant for the analysis window, which is why the events of the first
  // closing run before it.
  PressKey(host, ui::key::Escape);
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
  if (w.Loaded()) w.Unload();
}

}  // namespace
}  // namespace kvt::qt::testing
