// KvtUpdate as its entry starts it on the headless screen: without the
// marker nothing is shown; with it the window waits its 4.8 s, then the
// copy runs and the program ends.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fs/FaultPoints.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/EndProgram.h"
#include "platform/shell/Shell.h"
#include "tests/updater/UpdaterRun.h"
#include "updater/UpdaterProgram.h"
#include "updater/windows/frmCheckUpdate.h"

namespace kvt::test {
namespace {

// The windows go before the host they report to.
struct Screen {
  explicit Screen(UpdaterRun& t) : host(clock, shell), t_(t) { t.s->AttachUi(host); }
  ~Screen() { t_.s->forms.reset(); }
  FakeClock clock{kUpdaterStart};
  RecordingShell shell;
  headless::HeadlessHost host;
  UpdaterRun& t_;
};

TEST(UpdaterWindow, WithoutTheMarkerNothingShows) {
  UpdaterRun t;
  Screen screen(t);
  t.OfferInShare(Offer::Signed, "new");
  EXPECT_FALSE(StartUpdater(*t.s));
  EXPECT_FALSE(t.s->forms->Registered(frmCheckUpdate::kName));
  EXPECT_TRUE(screen.host.RunningTimers().empty());
  EXPECT_EQ(t.Read(t.Installed()), "the program as installed");
}

TEST(UpdaterWindow, WithTheMarkerTheTimersFirstTickPullsAndEnds) {
  UpdaterRun t;
  Screen screen(t);
  t.Mark(kUpdaterMarker);
  t.OfferInShare(Offer::Signed, "new");
  ASSERT_TRUE(StartUpdater(*t.s));
  EXPECT_FALSE(t.Exists(t.Program() / kUpdaterMarker)) << "taken before the copy";
  screen.host.Advance(4.7);
  EXPECT_EQ(t.Read(t.Installed()), "the program as installed") << "the main program may still be ending";
  std::optional<std::string> ended;
  try {
    screen.host.Advance(0.2);
  } catch (const ProgramEnded& e) {
    ended = e.what();
  }
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(t.Read(t.Installed()), "new");
}

// A disk that takes the new program but will not sync its folder: the
// program stays installed, and one box says so before the updater ends.
TEST(UpdaterWindow, APullTheDiskDidNotConfirmIsToldOnceBeforeTheEnd) {
  UpdaterRun t;
  Screen screen(t);
  std::vector<std::string> told;
  screen.host.SetMessageResponder([&](const ui::MessageRequest& q) {
    told.push_back(q.prompt);
    return std::optional<ui::MsgResult>(ui::MsgResult::OK);
  });
  t.Mark(kUpdaterMarker);
  t.OfferInShare(Offer::Signed, "new");
  ASSERT_TRUE(StartUpdater(*t.s));
  fault_points::FailEvery(fault_points::Kind::FolderSync);
  bool ended = false;
  try {
    screen.host.Advance(5.0);
  } catch (const ProgramEnded&) {
    ended = true;
  }
  fault_points::Disarm();
  ASSERT_TRUE(ended);
  EXPECT_EQ(t.Read(t.Installed()), "new");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("the disk did not confirm"), std::string::npos) << told[0];
}

TEST(UpdaterWindow, APushChangesTheWordsFirst) {
  UpdaterRun t;
  Screen screen(t);
  t.Mark(kUpdaterMarker);
  t.Mark(kUpdaterPushMarker);
  ASSERT_TRUE(StartUpdater(*t.s));
  auto& w = t.s->forms->Get<frmCheckUpdate>();
  EXPECT_EQ(w.Label1.Caption(), "Please wait while we update your Quorin Level Software");
  EXPECT_THROW(screen.host.Advance(5), ProgramEnded);
  EXPECT_EQ(w.Label1.Caption(), "Please wait while we send a copy of your updated program to the other users.");
  EXPECT_EQ(t.Read(t.SharedCopy()), "the program as installed");
}

}  // namespace
}  // namespace kvt::test
