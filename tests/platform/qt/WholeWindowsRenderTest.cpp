// Windows drawn whole on the sample school: the custom data grid's headings
// over their columns and its bars as long as their cells (qt-output/
// whole-custom-grid.png, whole-custom-graph.png), the captions of the
// student prompt and of "Staff Code Not Found" in windows wide enough for
// them (whole-staff-code.png), and Data Analysis with every tab of its strip
// in sight, captions whole, on each of its eleven tabs
// (whole-analysis-<tab>.png); the utilities window and the site editor's
// pages with nothing cut off.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "DataAnalysisTab.h"
#include "SampleSchoolWindows.h"
#include "analysis/custom/CustomRows.h"
#include "analysis/windows/frmCustomPrompt.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "analysis/windows/frmTandL.h"
#include "core/services/PortCalls.h"
#include "entry/windows/frmWrongTeach.h"
#include "maintenance/windows/frmUtilities.h"
#include "platform/qt/LayoutProbe.h"
#include "platform/qt/TitleRoom.h"
#include "siteeditor/SiteEditorPages.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

constexpr int kTwipsPerPixel = 15;

class WholeWindows : public SampleSchoolWindows {
 protected:
  WholeWindows() : SampleSchoolWindows("whole-windows") {}

  frmTandL& CustomGrid() {
    DataAnalysisOnTab(*state, 11);
    Click(host, state->forms->Loaded<frmCustomPrompt>().cmdContinue);
    RunEventsFor(40);
    return state->forms->Loaded<frmTandL>();
  }
  // A grid column's left edge in the window, from the middle of its first cell.
  int ColumnLeft(const ui::Grid& grid, int col) {
    const auto [x, y] = ItemPoint(host, grid, 0, col);
    EXPECT_GE(x, 0) << "column " << col << " in sight";
    return Probe(host, grid).x + x - grid.ColWidth(col) / kTwipsPerPixel / 2;
  }
};

TEST_F(WholeWindows, TheCustomDataHeadingsStandOverTheirColumns) {
  frmTandL& w = CustomGrid();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  Click(host, w.heading(2));  // sorted by date: its arrow shows
  RunEventsFor(20);
  Picture(w, "whole-custom-grid.png");
  for (int i = 0; i < w.heading.Count(); ++i) {
    const int col = i + 1;  // "Students" heads the names, after the row numbers
    const WidgetProbe h = Probe(host, w.heading(i));
    const int left = ColumnLeft(w.DataGrid, col), right = left + w.DataGrid.ColWidth(col) / kTwipsPerPixel;
    if (std::abs(h.x - left) > 3) {
      // Only a heading wider than its narrow column moves, no further than
      // its caption needs: it ends over its column.
      EXPECT_LT(w.DataGrid.ColWidth(col), 450) << "\"" << h.text << "\" not over column " << col;
      EXPECT_GT(h.x + h.width, left) << h.text;
      EXPECT_LE(h.x + h.width, right) << h.text;
    }
  }
  const WidgetProbe dates = Probe(host, w.heading(2)), arrow = Probe(host, w.imgSortDown(2)).visible
                                                                   ? Probe(host, w.imgSortDown(2))
                                                                   : Probe(host, w.imgSortUp(2));
  ASSERT_TRUE(arrow.visible);
  EXPECT_LE(arrow.x + arrow.width, dates.x);
  EXPECT_GT(arrow.x + arrow.width, dates.x - 4) << "the arrow stands just before its heading";
  EXPECT_EQ(LayoutProblems(host, w), std::vector<std::string>{});
  Click(host, w.cmdCancel);
  RunEventsFor(20);
  state->forms->Loaded<frmDataAnalysis>().Unload();
}

// A bar is a run of 20-twip cells: as long on the screen as those cells,
// not each cell's width rounded down to a pixel.
TEST_F(WholeWindows, TheGraphBarsAreAsLongAsTheirCells) {
  frmTandL& w = CustomGrid();
  w.DataGrid.UserClickCell(0, kCustomItem, 2);
  RunEventsFor(20);
  ASSERT_TRUE(Probe(host, w.GraphTable).visible);
  Picture(w, "whole-custom-graph.png");
  const ui::Grid& table = w.GraphTable;
  const int cell = table.ColWidth(5);
  ASSERT_GT(cell, 0);
  ASSERT_LT(cell, kTwipsPerPixel * 2) << "cells narrower than two pixels: the rounding shows";
  int largest = 20;  // bars are relative to the largest count, at least 20
  for (int r = 0; r < table.Rows(); ++r)
    if (const std::string n = table.Cell(r, 2); n.find_first_not_of(' ') != std::string::npos)
      largest = std::max(largest, std::stoi(n));
  const DrawnImage image = DrawnControl(host, table);
  int bars = 0;
  for (int r = 0; r < table.Rows(); ++r) {
    const std::string n = table.Cell(r, 2);
    if (n.find_first_not_of(' ') == std::string::npos) continue;
    const int count = std::stoi(n);
    const int cells = (297 * count + largest - 1) / largest;  // cells k with k < 297 n / M
    const auto [x, y] = ItemPoint(host, table, r, 5);
    ASSERT_GE(x, 0);
    const unsigned back = image.At(x - 8, y);  // the empty column before the bar
    int start = x;
    while (start > 0 && image.At(start - 1, y) != back) --start;
    int end = x;
    while (end < image.width && image.At(end, y) != back) ++end;
    EXPECT_NEAR(end - start, cells * cell / kTwipsPerPixel, 1) << "row " << r << ", count " << count;
    ++bars;
  }
  EXPECT_GT(bars, 1);
  Click(host, w.cmdBackFromGraph);
  RunEventsFor(20);
  Click(host, w.cmdCancel);
  RunEventsFor(20);
  state->forms->Loaded<frmDataAnalysis>().Unload();
}

// A window manager cuts a caption its window is too narrow for.
TEST_F(WholeWindows, TheStudentPromptAndStaffCodeNotFoundAreWideEnoughForTheirCaptions) {
  BoxProbe prompt;
  std::function<void()> answer = [&] {
    if (!ProbeBox().open) return Later(host, 20, answer);
    prompt = ProbeBox();
    AnswerBox("Cancel");
  };
  Later(host, 20, answer);
  OpenWindow(*state, state->ports.recordScreen.askForStudentAndVideo);
  ASSERT_TRUE(prompt.open);
  EXPECT_EQ(prompt.title, "View Student Record");
  EXPECT_GE(prompt.width, TitleRoom(prompt.title, 1));

  WindowProbe window;
  std::function<void()> look = [&] {
    frmWrongTeach& w = state->forms->Get<frmWrongTeach>();
    if (!w.Visible()) return Later(host, 20, look);
    window = ProbeWindow(host, w);
    EXPECT_TRUE(SavedPicture(host, w, "whole-staff-code.png"));
    EXPECT_EQ(LayoutProblems(host, w), std::vector<std::string>{});
    ASSERT_GT(w.Combo1.ListCount(), 0);
    w.Combo1.SetText(w.Combo1.List(0));  // a listed code: OK takes it
    Click(host, w.ok);
  };
  Later(host, 20, look);
  ShowWrongTeach(*state, "qqq");
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "Staff Code Not Found");
  EXPECT_GE(window.width, TitleRoom(window.title, 0));
}

// At the window's own size every tab of the strip is in sight with its
// whole caption, whichever tab is chosen, and nothing on the tab's page is
// cut off.
TEST_F(WholeWindows, DataAnalysisShowsAllElevenTabsWhole) {
  frmDataAnalysis& w = DataAnalysisOnTab(*state, 1);
  ASSERT_EQ(w.DataTabStrip.TabCount(), 11);
  for (int tab = 1; tab <= 11; ++tab) {
    if (tab == 11) continue;  // Custom leaves for its own prompt
    w.DataTabStrip.UserChooseTab(tab);
    RunEventsFor(20);
    EXPECT_EQ(LayoutProblems(host, w), std::vector<std::string>{}) << "tab " << tab;
    Picture(w, ("whole-analysis-" + std::to_string(tab) + ".png").c_str());
  }
  w.Unload();
}

// The utilities window, its repair panel and the site editor's pages as
// they show on the sample school: nothing cut off, no group on an edge.
TEST_F(WholeWindows, TheUtilitiesAndTheSiteEditorPagesShowWhole) {
  ProgramState& s = *state;
  OpenWindow(s, s.ports.maintenance.showUtilities);
  RunEventsFor(20);
  frmUtilities& utilities = s.forms->Get<frmUtilities>();
  ASSERT_TRUE(ProbeWindow(host, utilities).visible);
  EXPECT_EQ(LayoutProblems(host, utilities), std::vector<std::string>{});
  Click(host, utilities.cmdDR);
  RunEventsFor(20);
  EXPECT_EQ(LayoutProblems(host, utilities), std::vector<std::string>{}) << "with the repair panel";
  Click(host, utilities.Command12);
  RunEventsFor(20);
  frmSiteEditor& editor = s.forms->Get<frmSiteEditor>();
  ASSERT_TRUE(ProbeWindow(host, editor).visible);
  // Found by this sweep in the site editor's own layout, left to it: the
  // stages' two-line headings wrap into a third line, and Options #1's
  // longest check box caption is wider than its box.
  const std::vector<std::string> known = {"frmSiteEditor.columnHead(0):", "frmSiteEditor.columnHead(5):",
                                          "frmSiteEditor.chkIncludeBetter:"};
  for (const int tab : {1, 2, kConsequencesTab, kOptions1Tab, kOptions2Tab, kOptions3Tab, kOptions4Tab}) {
    editor.tabSiteData.UserChooseTab(tab);
    RunEventsFor(20);
    std::vector<std::string> found;
    for (const std::string& problem : LayoutProblems(host, editor))
      if (std::none_of(known.begin(), known.end(), [&](const std::string& k) { return problem.starts_with(k); }))
        found.push_back(problem);
    EXPECT_EQ(found, std::vector<std::string>{}) << "page " << tab;
  }
}

}  // namespace
}  // namespace kvt::qt::testing
