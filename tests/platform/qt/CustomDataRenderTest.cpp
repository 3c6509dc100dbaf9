// The custom data tool in real windows on the sample school (pull mode, as
// the sample keeps no times): the prompt, the grid and the title window
// left as pictures (qt-output/custom-prompt.png, custom-grid.png,
// custom-titles.png), and the report printed to the PDF printer and read
// back with pdftotext; the graph of a column (custom-graph.png, sorted in
// custom-graph-sorted.png, printed to custom-graph.pdf) and the cross-tab
// picker (custom-picker.png, custom-crosstab.png).

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "DataAnalysisTab.h"
#include "SampleSchoolWindows.h"
#include "analysis/custom/TnLFolders.h"
#include "analysis/windows/TitleDataOnTop.h"
#include "analysis/windows/frmCustomPrompt.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "analysis/windows/frmGraphDataPicker.h"
#include "analysis/windows/frmTandL.h"
#include "core/services/PortCalls.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class CustomDataRender : public SampleSchoolWindows {
 protected:
  CustomDataRender() : SampleSchoolWindows("custom-data") {}
  // The Custom tab of the analysis window: its prompt, shown.
  frmCustomPrompt& Prompt() {
    DataAnalysisOnTab(*state, 11);
    return state->forms->Loaded<frmCustomPrompt>();
  }
};

TEST_F(CustomDataRender, ThePromptTheGridAndTheTitlesShowAndTheReportPrints) {
  ProgramState& s = *state;
  frmCustomPrompt& prompt = Prompt();
  frmDataAnalysis& analysis = s.forms->Loaded<frmDataAnalysis>();
  ASSERT_TRUE(ProbeWindow(host, prompt).visible);
  Picture(prompt, "custom-prompt.png");
  Click(host, prompt.cmdContinue);
  RunEventsFor(40);
  frmTandL& grid = s.forms->Loaded<frmTandL>();
  ASSERT_TRUE(ProbeWindow(host, grid).visible) << "the sample school's entries are collected";
  EXPECT_GT(grid.DataGrid.Rows(), 1);
  EXPECT_EQ(Probe(host, grid.DataGrid).text.empty(), false);
  Click(host, grid.heading(2));
  RunEventsFor(20);
  Picture(grid, "custom-grid.png");
  Picture(s.forms->Loaded<TitleDataOnTop>(), "custom-titles.png");

  grid.DataGrid.UserClickCell(0, kCustomName);  // one student: a short report, asked nothing
  RunEventsFor(20);
  EXPECT_TRUE(ProbeWindow(host, grid).visible);
  t.toldFiles.clear();
  Click(host, grid.cmdPrintData);
  RunEventsFor(20);
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  std::filesystem::copy_file(t.toldFiles.front(), OutputFolder() / "custom-report.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfToText(t.toldFiles.front(), {"-layout"});
  for (const char* part : {"Custom Data Report", "Name", "Infraction", "Location", "Ethnicity", "n/a"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text.substr(0, 2000);
  Click(host, grid.cmdCancel);
  RunEventsFor(20);
  EXPECT_FALSE(s.fs.FolderExists(FolderPathOf(PullTnLFolder(s)))) << "the pull's folder goes with the window";
  EXPECT_TRUE(ProbeWindow(host, analysis).visible);
  analysis.Unload();
}

TEST_F(CustomDataRender, TheGraphShowsItsBarsSortsAndPrintsAndThePickerCrossesTwoKinds) {
  ProgramState& s = *state;
  Click(host, Prompt().cmdContinue);
  frmDataAnalysis& analysis = s.forms->Loaded<frmDataAnalysis>();
  RunEventsFor(40);
  frmTandL& w = s.forms->Loaded<frmTandL>();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  w.DataGrid.UserClickCell(0, kCustomItem, 2);
  RunEventsFor(20);
  ASSERT_TRUE(Probe(host, w.GraphTable).visible);
  EXPECT_FALSE(Probe(host, w.DataGrid).visible);
  w.cmdColors.Press();
  w.optColor(3).UserClick();
  RunEventsFor(10);
  Picture(w, "custom-graph.png");
  w.Command3.Press();
  w.cmdSortGraph.Press();
  RunEventsFor(20);
  Picture(w, "custom-graph-sorted.png");
  t.toldFiles.clear();
  Click(host, w.cmdPrintGraph);
  RunEventsFor(20);
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  std::filesystem::copy_file(t.toldFiles.front(), OutputFolder() / "custom-graph.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string text = PdfToText(t.toldFiles.front(), {"-layout"});
  for (const char* part : {"Custom Data Report Graph", "Infractions", "Total:", "~25%"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text.substr(0, 2000);

  Click(host, w.cmdBackFromGraph);
  RunEventsFor(20);
  Click(host, w.cmdXY);
  RunEventsFor(20);
  frmGraphDataPicker& picker = s.forms->Loaded<frmGraphDataPicker>();
  ASSERT_TRUE(ProbeWindow(host, picker).visible);
  picker.Grid1.UserClickCell(2, 3);  // rows Staff, columns Infraction
  RunEventsFor(20);
  Picture(picker, "custom-picker.png");
  Click(host, picker.cmdReady);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, picker.Grid2).visible);
  Picture(picker, "custom-crosstab.png");
  Click(host, picker.cmdCancel);
  RunEventsFor(20);
  EXPECT_TRUE(ProbeWindow(host, w).visible);
  Click(host, w.cmdCancel);
  RunEventsFor(20);
  analysis.Unload();
}

}  // namespace
}  // namespace kvt::qt::testing
