// The time-and-location set-up in real windows: step 1, step 2 with the
// class periods (Lunch in red, Home Room in blue), step 2 with clock times,
// and the location window as step 3, each left as a picture in qt-output
// for a person to look at.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "entry/tnl/frmEditLocations.h"
#include "entry/tnl/frmTimeLocation.h"
#include "platform/clock/Clock.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/Shell.h"
#include "state/InstallSettings.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Walks the time-and-location windows on an empty data folder instead of the sample school:
// periods first, then back to step 1 for clock times, then on to the locations. One window serves
// steps 1 and 2, so each check depends on the clicks before it. The fixture sets the current
// folder, attaches the windows to the host and connects them before a test shows one.
class TimeLocationRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-qt-tnl");
    state = EmptyDataFolderState(root);
    state->fs.ChDir("c:\\kvt\\kvt21");
    state->AttachUi(host);
    ConnectTimeAndLocationWindows(*state);
  }
  void TearDown() override {
    EndStateAndFolder(state, root);
  }
  // Deletes the picture of an earlier run first, so a stale file can't pass for a new one. The
  // size is read only after a successful save, since file_size throws on a missing file; 2000
  // bytes or fewer counts as a failure.
  bool Picture(const ui::Form& w, const char* name) {
    RunEventsFor(20);
    const auto png = OutputFolder() / name;
    fs::remove(png);
    return SaveScreenshot(host, w, png) && fs::file_size(png) > 2000u;
  }

  // Members are destroyed in reverse order, so the state goes before the host it is attached to.
  TestHost t{"time-location"};
  QtHost& host = *t.host;
  fs::path root;
  std::unique_ptr<ProgramState> state;
};

TEST_F(TimeLocationRenderTest, TheThreeStepsLeavePictures) {
  ShowTimeLocation(*state);
  frmTimeLocation& w = state->forms->Get<frmTimeLocation>();
  EXPECT_EQ(ProbeWindow(host, w).title, "Edit Time and Location Settings");
  EXPECT_TRUE(Picture(w, "time-location-step1.png"));
  Click(host, w.optUsePeriods);
  Click(host, w.cmdNext1);
  const WidgetProbe lunch = Probe(host, w.Period(4));
  EXPECT_EQ(lunch.text, "Lunch");
  EXPECT_TRUE(lunch.visible);
  EXPECT_TRUE(Picture(w, "time-location-periods.png"));
  // Lunch's caption shows in red, Home Room's in blue, a period's in black.
  const auto inkOf = [&](const ui::Control& c) {
    const DrawnImage image = DrawnControl(host, c);
    int red = 0, blue = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const unsigned p = image.At(x, y);
        const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Only strong colour counts: 0xFF0000 is red, while black and a pale edge such as 0xFF8080
        // add to neither count.
        if (r > 160 && g < 90 && b < 90) ++red;
        if (b > 160 && r < 90 && g < 90) ++blue;
      }
    return std::pair{red, blue};
  };
  EXPECT_GT(inkOf(w.Period(4)).first, 5);
  EXPECT_GT(inkOf(w.Period(11)).second, 5);
  EXPECT_EQ(inkOf(w.Period(5)), (std::pair{0, 0}));
  Click(host, w.cmdBack1);
  Click(host, w.optByTime);
  Click(host, w.cmdNext1);
  Click(host, w.optTimeByClock(1));
  EXPECT_TRUE(Probe(host, w.StartTime).visible);
  EXPECT_FALSE(Probe(host, w.Period(4)).visible);
  EXPECT_TRUE(Picture(w, "time-location-clock.png"));
  Click(host, w.cmdEditLocations);
  frmEditLocations& places = state->forms->Get<frmEditLocations>();
  EXPECT_TRUE(ProbeWindow(host, places).visible);
  // The relative path resolves against the folder SetUp changed to.
  EXPECT_EQ(ReadLines(state->fs, "TnLkvt21\\TnL-Times.txt").size(), 22u);
  places.List1.AddItem("Gym");
  places.List1.AddItem("Cafeteria");
  EXPECT_TRUE(Picture(places, "time-location-places.png"));
}

}  // namespace
}  // namespace kvt::qt::testing
