// The installation choices and the upgrade window in real windows, left
// as pictures (qt-output/newyear.png, newyear-setpath.png,
// lastyeargone.png, workingdir.png, workingdir-sharing.png) for a person
// to look at.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "core/calendar/SchoolYear.h"
#include "startup/firstlaunch/frmLastYearGone.h"
#include "startup/firstlaunch/frmNewYear.h"
#include "startup/firstlaunch/frmWorkingDirectoryFixed.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Takes three startup windows in turn over a single sample-school state. Each is a local object in
// its own block that is shown, probed, pictured and unloaded, so it is gone before the next is
// built and before EndStateAndFolder ends the state and its folder. LeavePicture is a void
// function with its own ASSERT_TRUE: a failed picture ends only the helper, and the test goes on
// to its next step.
void LeavePicture(QtHost& host, ui::Form& w, const char* name) {
  ASSERT_TRUE(SavedPicture(host, w, name, 1000));
}

TEST(FirstLaunchRender, TheChoicesTheirSetPathFormAndTheUpgradeWindow) {
  // Declared before the state that is started on its host, so on an early return from an ASSERT
  // the state is destroyed first.
  TestHost t{"firstlaunch"};
  QtHost& host = *t.host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-firstlaunch");
  std::unique_ptr<ProgramState> state = StartSampleSchool(host, root);
  {
    frmNewYear w(host, *state);
    w.Show();
    const WindowProbe window = ProbeWindow(host, w);
    ASSERT_TRUE(window.visible);
    EXPECT_EQ(window.title, "Quorin Level System Installation - Choose One of the following:");
    EXPECT_EQ(Probe(host, w.Command9).text, "Update from Network");
    EXPECT_TRUE(Probe(host, w.Command10).visible);
    EXPECT_FALSE(Probe(host, w.OurPath).visible);
    LeavePicture(host, w, "newyear.png");
    w.Command4.Press();  // "Set Path"
    EXPECT_FALSE(Probe(host, w.Command9).visible);
    EXPECT_TRUE(Probe(host, w.OurPath).visible);
    // The year's folder name is worked out from the state, so the expected path follows the school
    // year instead of holding a fixed one.
    EXPECT_EQ(Probe(host, w.OurPath).text, "c:\\kvt\\" + YearFolderName(*state));
    LeavePicture(host, w, "newyear-setpath.png");
    w.Unload();
  }
  {
    frmLastYearGone w(host, *state);
    w.Show();
    ASSERT_TRUE(ProbeWindow(host, w).visible);
    EXPECT_EQ(Probe(host, w.optFloppy).text, "Load last year's data from a back up floppy disk.");
    EXPECT_EQ(Probe(host, w.VersionYear).text, "KVT software for the " + ThisSchoolYearText(*state) + " school year.");
    LeavePicture(host, w, "lastyeargone.png");
    w.Unload();
  }
  {
    state->fs.ChDir("c:\\kvt");  // not the default folder: its button shows
    frmWorkingDirectoryFixed w(host, *state);
    w.Show();
    EXPECT_TRUE(Probe(host, w.cmdSetDefault).visible);
    ASSERT_TRUE(ProbeWindow(host, w).visible);
    EXPECT_EQ(ProbeWindow(host, w).title, "Choose Your Working Directory");
    EXPECT_TRUE(Probe(host, w.Command1).visible);
    EXPECT_FALSE(Probe(host, w.cmdOstrel).visible);
    // Help is switched on for this picture only and off again before the sharing mode is looked
    // at.
    w.chkHelp.SetValue(1);
    LeavePicture(host, w, "workingdir.png");
    w.chkHelp.SetValue(0);
    // Changes the window already on show: the title is replaced, Command1 goes, and Label1 carries
    // the path passed in here.
    w.UseSharingMode("c:\\kvt", false);
    EXPECT_EQ(ProbeWindow(host, w).title, "File Sharing Set Up");
    EXPECT_FALSE(Probe(host, w.Command1).visible);
    EXPECT_EQ(Probe(host, w.Label1).text, "c:\\kvt");
    LeavePicture(host, w, "workingdir-sharing.png");
    w.Unload();
  }
  EndStateAndFolder(state, root);
}

}  // namespace
}  // namespace kvt::qt::testing
