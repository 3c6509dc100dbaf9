// The level table and the level lists window in real windows on the
// sample school, left as pictures (qt-output/level-table.png,
// level-lists.png) for a person to look at.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "printing/levels/windows/frmQuorinLevelLists.h"
#include "printing/levels/windows/frmQuorinLevelTable.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

class LevelTableRender : public SampleSchoolWindows {
 protected:
  LevelTableRender() : SampleSchoolWindows("level-table") {}
};

TEST_F(LevelTableRender, TheTableShowsEveryGradeAndTheListsTheirBoxes) {
  ProgramState& s = *state;
  BuildLevelTable(s);
  RunEventsFor(20);
  frmQuorinLevelTable& w = s.forms->Loaded<frmQuorinLevelTable>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, s.core.School + " - " + s.core.LevelWord + " Table");
  EXPECT_EQ(w.QX(5).Cell(0, 1), std::to_string(w.Table().Count(kLevelTotalsRow, 0)));
  EXPECT_GT(w.Table().Count(kLevelTotalsRow, 0), 0);
  Picture(w, "level-table.png");

  frmQuorinLevelLists& lists = s.forms->Get<frmQuorinLevelLists>();
  lists.Show();
  RunEventsFor(20);
  ASSERT_TRUE(ProbeWindow(host, lists).visible);
  Picture(lists, "level-lists.png");
}

}  // namespace
}  // namespace kvt::qt::testing
