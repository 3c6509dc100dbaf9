// The history editor in real windows: a student whose history runs into an
// extension record, with a deleted event, times and locations, and the
// infraction dialog over it. Pictures are left in the build folder
// (qt-output/edit-history.png, edit-infraction.png) for a person to look at.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "GarciaMaria.h"
#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "platform/qt/LayoutProbe.h"
#include "recordscreen/ConnectRecordScreen.h"
#include "recordscreen/Video.h"
#include "recordscreen/historyeditor/frmEditCodeDialogs.h"
#include "recordscreen/historyeditor/frmEditHistory.h"
#include "recordscreen/windows/frmVideo.h"
#include "state/ProgramState.h"
#include "tests/recordscreen/SmallSchoolSite.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Builds a small school with one student whose entries are split between the main record and an
// extension record, then goes through frmVideo to the history editor. Each test therefore starts
// with the editor open, clicks a grid cell, lets events run and probes the real widgets. The data
// files must be written before the windows open, and the user interface attached and the record
// screen connected before Video is called.
class EditHistoryRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-edit-history");
    state = EmptyDataFolderState(root);
    // The two record files below are named without a folder, so the current folder has to be set
    // first.
    state->fs.ChDir("c:\\kvt\\kvt21");
    ProgramState& s = *state;
    s.core.studentFile = RecordFile(s.fs, "maindata.dat", StudentRecord::kLength);
    s.core.extendFile = RecordFile(s.fs, "extend.dat", ExtensionRecord::kLength);
    TODAY(s);
    kvt::test::UseSmallSchoolSite(s);
    s.core.sharing.SetSharedFolder("c:\\share\\");
    for (const char* folder : {"c:\\share", "c:\\share\\TnLkvt21"}) s.fs.MkDir(folder);

    // A larger argument gives an earlier day: day(1) encodes day 38, and day(30), the oldest used
    // here, day 9.
    const auto day = [](int ago) { return DayCodeOf(39 - ago); };
    // Nine events, newest first, and in the tenth place the link to extension record 2, where the
    // older entries continue.
    const std::vector<std::string> recent = {"DabC1X" + day(1), "MabA ." + day(1), "MabB ." + day(1),
                                             "TacT.-" + day(2), "XabB1X" + day(4), "Cab2.." + day(5),
                                             "Aoba32" + day(9), "So11.." + day(12), "FORCE3" + day(14),
                                             "EXTE0002"};
    const std::vector<std::string> older = {"DabB1X" + day(20), "TabL.-" + day(22), "Bo1..2" + day(24),
                                            "FRESH-" + day(30)};
    WriteLines(s.fs, "c:\\share\\TnLkvt21\\TnL-Times.txt", {"8:00 AM", "9:00 AM"});
    // Each line repeats an entry's whole text before the tab, which ties the time and place to
    // that entry. Build them from the list, so that a changed entry keeps its match.
    WriteLines(s.fs, "c:\\share\\TnLkvt21\\1001.txt",
               {recent[0] + "\t8:15 AM\tCafeteria", recent[3] + "\t9:05 AM\tRoom 114"});
    StudentRecord r = GarciaMaria("1001", recent);
    r.SetChangeMark('C');
    PutStudentWithOlderEntries(s, r, older);

    s.AttachUi(host);
    ConnectRecordScreen(s);
    Video(s);
    RunEventsFor(20);
    // This press leads from frmVideo to the editor.
    state->forms->Get<frmVideo>().Command2.Press();
    RunEventsFor(20);
  }
  void TearDown() override {
    EndStateAndFolder(state, root);
  }
  frmEditHistory& Editor() { return state->forms->Get<frmEditHistory>(); }

  // The order of these members matters: host is bound from t, and since members are destroyed in
  // reverse, state goes before the host it was attached to.
  TestHost t{"edit-history"};
  QtHost& host = *t.host;
  fs::path root;
  std::unique_ptr<ProgramState> state;
};

TEST_F(EditHistoryRenderTest, TheWholeChainWithDeletedEntriesTimesAndLocations) {
  frmEditHistory& w = Editor();
  const WindowProbe win = ProbeWindow(host, w);
  ASSERT_TRUE(win.exists);
  EXPECT_TRUE(win.visible);
  // Passes whether frmVideo is gone or only hidden; the first lookup guards the second against
  // null.
  EXPECT_FALSE(state->forms->Existing(frmVideo::kName) && state->forms->Existing(frmVideo::kName)->Visible());
  // Rows count from 1 through both records, and the link takes no row. Row 5 is recent[4], the
  // entry starting with X; row 12 is older[2], since the nine events come first and older[0] is
  // row 10.
  EXPECT_EQ(w.grdVideoExtra.Cell(5, 3), "DELETED");
  EXPECT_EQ(w.grdVideoExtra.Cell(1, 9), "Cafeteria");
  EXPECT_EQ(w.grdVideoExtra.Cell(12, 6), "2 points subracted from total demerits");
  EXPECT_FALSE(Probe(host, w.frameEditDate).visible);
  w.grdVideoExtra.UserClickCell(2, 1);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.frameEditDate).visible);
  EXPECT_EQ(Probe(host, w.warning).text, "Enter a date in the box to the right.");
  ASSERT_TRUE(SavedPicture(host, w, "edit-history.png", 5000));
}

// The staff code frame holds its list, box and buttons inside its border,
// and the list shows whole rows.
TEST_F(EditHistoryRenderTest, TheStaffCodeFrameHoldsItsListAndButtons) {
  frmEditHistory& w = Editor();
  // Five more codes make sure that the list has more rows than it can show, which the row check
  // below depends on.
  for (const char* code : {"gray", "hill", "ivey", "jone", "king"}) w.listStaff.AddItem(code);
  w.grdVideoExtra.UserClickCell(2, 2);
  RunEventsFor(20);
  const WidgetProbe frame = Probe(host, w.frameEditStaff);
  ASSERT_TRUE(frame.visible);
  EXPECT_EQ(frame.text, "Edit Staff Code");
  for (const ui::Control* c : std::vector<const ui::Control*>{&w.listStaff, &w.textStaff, &w.Command4, &w.Command5}) {
    SCOPED_TRACE(c->Name());
    const WidgetProbe p = Probe(host, *c);
    EXPECT_TRUE(p.visible);
    EXPECT_GE(p.x, frame.x + 2);
    EXPECT_LE(p.x + p.width, frame.x + frame.width - 3);
    EXPECT_LE(p.y + p.height, frame.y + frame.height - 3) << "over the frame's border";
  }
  // The whole window is examined, but only problems that name this frame fail the test.
  for (const std::string& problem : LayoutProblems(host, w))
    EXPECT_EQ(problem.find("frameEditStaff"), std::string::npos) << problem;
  ASSERT_GT(w.listStaff.ListCount(), 4);
  // Three whole rows and no part of a fourth: the third row's middle is 2.5
  // rows down, so its foot is 3 rows and the list's inside ends there.
  const int thirdMiddle = ItemPoint(host, w.listStaff, 2).second;
  ASSERT_GT(thirdMiddle, 0);
  const int height = Probe(host, w.listStaff).height;
  // Half a row is a fifth of 2.5 rows. With rows of 20 the middle is 50, so the third row's foot
  // is 60 and the list must be at least that high.
  EXPECT_LE(thirdMiddle + thirdMiddle / 5, height);
  // A further tenth adds a quarter of a row: with rows of 20 the sum is 65, so the height may be
  // at most 69, the 4 allowing for the list's border.
  EXPECT_GE(thirdMiddle + thirdMiddle / 5 + thirdMiddle / 10, height - 4) << "a part of a fourth row shows";
  ASSERT_TRUE(SavedPicture(host, w, "edit-history-staff.png", 5000));
}

TEST_F(EditHistoryRenderTest, TheInfractionDialogOverTheEditor) {
  frmEditHistory& w = Editor();
  w.grdVideoExtra.UserClickCell(1, 6);
  RunEventsFor(20);
  frmEditInfraction& d = state->forms->Get<frmEditInfraction>();
  EXPECT_TRUE(ProbeWindow(host, d).visible);
  EXPECT_EQ(d.listInfraction.ListCount(), 6);
  EXPECT_FALSE(Probe(host, w.warning).visible);
  ASSERT_TRUE(SavedPicture(host, d, "edit-infraction.png", 3000));
  // The warning sits on the editor, not on the dialog: it is hidden until this press and visible
  // after it.
  d.Command8.Press();
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.warning).visible);
}

}  // namespace
}  // namespace kvt::qt::testing
