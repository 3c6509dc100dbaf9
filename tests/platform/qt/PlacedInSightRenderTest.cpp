// Windows drawn whole and placed where a user looks, left as pictures for a
// person to look at: the groups window's Defined Groups list after the
// grades (groups-defined.png), the direct assignments window
// (admin-report-whole.png), the custom group definition
// (define-groups-placed.png), the Student/Cons. Rprt tab's CSV icon
// (analysis-stucons-icon.png), and windows whose captions are longer than
// their forms are wide.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "DataAnalysisTab.h"
#include "SampleSchoolWindows.h"
#include "analysis/windows/frmAdminReport.h"
#include "analysis/windows/frmDataAnalysis.h"
#include "core/services/PortCalls.h"
#include "groups/windows/frmDefineGroups.h"
#include "groups/windows/frmFlags.h"
#include "platform/qt/LayoutProbe.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtProbe.h"
#include "platform/qt/TitleRoom.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class PlacedInSight : public SampleSchoolWindows {
 protected:
  PlacedInSight() : SampleSchoolWindows("placed-in-sight") {}
  int ScreenWidth() { return host.ScreenWidth() / 15; }
  int ScreenHeight() { return host.ScreenHeight() / 15; }
};

std::string ItemsOf(const ui::ListBox& list) {
  std::string text;
  for (int k = 0; k < list.ListCount(); ++k) text += (k ? "\n" : "") + list.List(k);
  return text;
}

TEST_F(PlacedInSight, TheDefinedGroupsListShowsItsOwnItemsNotTheGradesBeforeIt) {
  ProgramState& s = *state;
  OpenWindow(s, s.ports.groups.showFlags);
  RunEventsFor(20);
  frmFlags& w = s.forms->Loaded<frmFlags>();
  w.optGrade.UserClick();
  RunEventsFor(20);
  ASSERT_GT(w.ListFlags.ListCount(), 1);
  EXPECT_EQ(Probe(host, w.ListFlags).text, ItemsOf(w.ListFlags));
  w.optDefinedGroups.UserClick();
  RunEventsFor(20);
  EXPECT_EQ(Probe(host, w.ListFlags).text, ItemsOf(w.ListFlags)) << "the grades left in the list";
  Picture(w, "groups-defined.png");
  Click(host, w.Command1);
}

TEST_F(PlacedInSight, DirectAssignmentsShowsEveryConsequenceNameWhole) {
  ProgramState& s = *state;
  frmDataAnalysis& w = DataAnalysisOnTab(*state, 6);
  Click(host, w.AdminEthnic().Command5);
  RunEventsFor(20);
  frmAdminReport& r = s.forms->Loaded<frmAdminReport>();
  ASSERT_TRUE(ProbeWindow(host, r).visible);
  EXPECT_EQ(LayoutProblems(host, r), std::vector<std::string>{});
  Picture(r, "admin-report-whole.png");
  Click(host, r.Command2);
  RunEventsFor(20);
  w.Unload();
}

TEST_F(PlacedInSight, TheStudentConsequenceReportsCsvIconIsASheetNotAnEmptySquare) {
  frmDataAnalysis& w = DataAnalysisOnTab(*state, 7);
  ui::Image& icon = w.StudentConsequences().Image2;
  ASSERT_TRUE(Probe(host, icon).visible);
  const DrawnImage drawn = DrawnControl(host, icon);
  std::set<unsigned> colours;
  for (int y = 2; y < drawn.height - 2; ++y)
    for (int x = 2; x < drawn.width - 2; ++x) colours.insert(drawn.At(x, y));
  EXPECT_GE(colours.size(), 3u) << "an empty square";
  Picture(w, "analysis-stucons-icon.png");
  w.Unload();
}

// Centred by its code, a window widened for its caption stays centred.
TEST_F(PlacedInSight, AWindowWidenedForItsCaptionStaysWhereItsCodePutIt) {
  frmDefineGroups& define = state->forms->Get<frmDefineGroups>();
  define.SetCaption("Define a Custom Group for the students of every grade who owe a consequence this week");
  define.Show();
  RunEventsFor(20);
  const WindowProbe window = ProbeWindow(host, define);
  ASSERT_TRUE(window.visible);
  EXPECT_GE(window.width, std::min(ScreenWidth(), TitleRoom(window.title, 3)));
  EXPECT_LE(window.width, ScreenWidth()) << "wider than the screen";
  EXPECT_NEAR(window.x + window.width / 2, ScreenWidth() / 2, 4);
  define.SetCaption("Define a Custom Group");
  RunEventsFor(20);
  const WindowProbe placed = ProbeWindow(host, define);
  EXPECT_NEAR(placed.x + placed.width / 2, ScreenWidth() / 2, 4);
  EXPECT_NEAR(define.Left(), (define.ScreenWidth() - define.Width()) / 2, 15) << "the form keeps its own place";
  Picture(define, "define-groups-placed.png");
  define.Unload();
}

// Placed by its code half off the screen, a window shows whole on it; the
// form keeps the place it was given.
TEST_F(PlacedInSight, AWindowPutPartlyOffTheScreenShowsWholeOnIt) {
  frmDefineGroups& define = state->forms->Get<frmDefineGroups>();
  define.Show();
  RunEventsFor(20);
  const int left = define.ScreenWidth() - define.Width() / 3, top = -1500;
  define.Move(left, top);
  RunEventsFor(20);
  const WindowProbe window = ProbeWindow(host, define);
  EXPECT_GE(window.x, 0);
  EXPECT_LE(window.x + window.width, ScreenWidth());
  EXPECT_GE(window.y, 0);
  EXPECT_EQ(define.Left(), left);
  EXPECT_EQ(define.Top(), top);
  define.Unload();
}

// The caption room allows for a window manager's larger bold title font
// and, on a window with a control box, its three buttons.
TEST(TitleRoomOfAWindowManager, HoldsTheCaptionInALargerBoldFontAndThreeButtons) {
  TestHost t{"title-room"};
  const QtFontMetrics screen;
  for (const std::string caption : {"Staff Code Not Found", "View Student Record", "Save Custom Definition",
                                    "KVT Network Administration Access Key"}) {
    // A desktop's title font: 11 points, bold.
    const int text = static_cast<int>(screen.TextWidth(FontSpec{"Liberation Sans", 11, true}, caption) / 15);
    EXPECT_GE(TitleRoom(caption, 0), text + 16) << caption;
    EXPECT_GE(TitleRoom(caption, 1), text + 3 * 24 + 16) << caption;
  }
}

}  // namespace
}  // namespace kvt::qt::testing
