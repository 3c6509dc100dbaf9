// What one subsystem asks of another's window, answered through the ports on
// the program as it is put together at start (PrepareKvt): each member
// answers for its owner's own window and no other, and the record screen's
// own callers (the demerit history below it, closed with it) go through them.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/PortCalls.h"
#include "recordscreen/Video.h"
#include "startup/KvtProgram.h"
#include "startup/firstlaunch/frmNewYear.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "tests/support/RecordBuilder.h"
#include "tests/recordscreen/RecordScreenFixture.h"

namespace kvt::test {
namespace {

class WindowPortsTest : public RecordScreenFixture {
 protected:
  void SetUp() override {
    RecordScreenFixture::SetUp();
    t.AttachScreen();
    PrepareKvt(s());
    // The start-up's windows are registered by the step that first opens them.
    WindowMadeOnUse<frmWorkingDirectoryFixed>(s());
    WindowMadeOnUse<frmNewYear>(s());
    s().forms->DestroyAll();
  }
  // The window made and shown as its owner would show it, without what its
  // load reads: the question is only which window a member answers for.
  // The record screen needs its student, or it closes itself.
  ui::Form& ShowBare(const char* name) {
    if (std::string(name) == frmVideo::kName) return ScreenOnStudent();
    ui::Form& f = s().forms->Get(name);
    f.OnLoad = nullptr;
    f.Show();
    return f;
  }
  frmVideo& ScreenOnStudent() {
    Load(RecordBuilder().Name("Able Ann").StudentID("1001").History({Inf('A', 2)}).Build());
    s().core.StudentCount = 1;
    s().core.registers.StudentName = "Ann Able";
    Video(s());
    return s().forms->Get<frmVideo>();
  }
};

using Asked = std::function<bool(ProgramState&)>;

TEST_F(WindowPortsTest, EachShownQuestionAnswersForItsOwnWindowOnly) {
  const Ports& p = s().ports;
  struct Case {
    const char* window;
    Asked asked;
  };
  const std::vector<Case> cases = {
      {"frmVideo", p.recordScreen.recordScreenShown},
      {"frmEditHistory", p.recordScreen.historyEditorShown},
      {"frmDataAnalysis", p.analysis.dataAnalysisShown},
      {"frmInfractions", p.entry.entryWindowShown},
      {"frmLostRecordSearch", p.maintenance.lostRecordSearchShown},
      {"frmWorkingDirectoryFixed", p.startup.workingDirectoryFixedShown},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.asked) << c.window;
    for (const Case& other : cases) {
      if (other.window != c.window) ShowBare(other.window);
    }
    EXPECT_FALSE(c.asked(s())) << c.window << " while every other window shows";
    ui::Form& own = ShowBare(c.window);
    EXPECT_TRUE(c.asked(s())) << c.window;
    own.Hide();
    EXPECT_FALSE(c.asked(s())) << c.window << " hidden";
    s().forms->DestroyAll();
  }
  // Loaded is enough for the member list's analysis mark, hidden or not.
  ShowBare("frmDataAnalysis").Hide();
  EXPECT_TRUE(p.analysis.dataAnalysisLoaded(s()));
  EXPECT_FALSE(p.analysis.dataAnalysisShown(s()));
  s().forms->Get("frmDataAnalysis").Unload();
  EXPECT_FALSE(p.analysis.dataAnalysisLoaded(s()));
}

TEST_F(WindowPortsTest, EachCloserClosesItsOwnWindowAndLeavesTheOthers) {
  const Ports& p = s().ports;
  struct Case {
    const char* window;
    PortStep close;
    bool stillLoaded;  // hidden, not unloaded
  };
  const std::vector<Case> cases = {
      {"frmDirectAssign", p.entry.closeDirectAssign, false},
      {"frmPhotos", p.groups.closePhotoGallery, false},
      {"frmDemeritHistory", p.analysis.closeDemeritHistory, false},
      {"frmWorkingDirectoryFixed", p.startup.closeWorkingDirectoryFixed, false},
      {"frmNewYear", p.startup.hideNewYear, true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.close) << c.window;
    c.close(s());  // nothing open: nothing made, nothing fails
    EXPECT_EQ(s().forms->Existing(c.window), nullptr) << c.window << " made by its closer";
    for (const Case& any : cases) ShowBare(any.window);
    c.close(s());
    for (const Case& any : cases) {
      const ui::Form& f = s().forms->Get(any.window);
      const bool closed = any.window == c.window;
      EXPECT_EQ(f.Loaded(), !closed || c.stillLoaded) << c.window << " closing " << any.window;
      EXPECT_EQ(f.Visible(), !closed) << c.window << " closing " << any.window;
    }
    s().forms->DestroyAll();
  }
}

TEST_F(WindowPortsTest, WhereTheScreenAndTheMemberListStandAndTheScreensPhoto) {
  const Ports& p = s().ports;
  EXPECT_EQ(p.recordScreen.recordScreenCorner(s()), std::nullopt) << "no screen made";
  EXPECT_EQ(p.groups.memberListCorner(s()), std::nullopt) << "no list made";
  EXPECT_EQ(p.recordScreen.shownPhoto(s()), std::nullopt);
  frmVideo& screen = ScreenOnStudent();
  screen.Move(1230, 450, screen.Width(), screen.Height());
  ShowBare("frmListMembers").Move(2010, 3300, 9000, 6000);
  ASSERT_NE(p.recordScreen.recordScreenCorner(s()), std::nullopt);
  EXPECT_EQ(p.recordScreen.recordScreenCorner(s())->left, 1230);
  EXPECT_EQ(p.recordScreen.recordScreenCorner(s())->top, 450);
  ASSERT_NE(p.groups.memberListCorner(s()), std::nullopt);
  EXPECT_EQ(p.groups.memberListCorner(s())->left, 2010);
  EXPECT_EQ(p.groups.memberListCorner(s())->top, 3300);

  ui::Picture picture;
  picture.file = "amy.bmp";
  picture.width = 1500;
  picture.height = 1800;
  screen.Photo.SetPicture(picture);
  screen.photoFileName.SetCaption("amy.bmp");
  const auto photo = p.recordScreen.shownPhoto(s());
  ASSERT_NE(photo, std::nullopt);
  EXPECT_EQ(photo->picture, picture);
  EXPECT_EQ(photo->fileName, "amy.bmp");
}

TEST_F(WindowPortsTest, TheDemeritHistoryStandsBelowTheScreenAndClosesWithIt) {
  frmVideo& screen = ScreenOnStudent();
  screen.Move(screen.Left(), 900, screen.Width(), screen.Height());
  screen.cmdDemeritHistory.SetVisible(true);
  screen.cmdDemeritHistory.UserClick();
  const ui::Form* demerits = s().forms->Existing("frmDemeritHistory");
  ASSERT_NE(demerits, nullptr);
  ASSERT_TRUE(demerits->Loaded());
  EXPECT_EQ(demerits->Top(), 900 + 1200);
  screen.cmdDone.UserClick();
  EXPECT_FALSE(screen.Loaded());
  EXPECT_FALSE(demerits->Loaded()) << "closed with the screen";
}

}  // namespace
}  // namespace kvt::test
