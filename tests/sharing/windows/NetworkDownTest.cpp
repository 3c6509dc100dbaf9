/*
 * Drives the window that tells the user the network control file is missing, and checks how its
 * three buttons end. A test first queues a button press with Press, then calls ShowNetworkDown,
 * which meets that handler once the window is up. Launching anyway changes the sharing status and
 * goes on; Cancel and Help end the program and leave the status at "Edit".
 */
#include <gtest/gtest.h>

#include <string>

#include "sharing/ConnectSharing.h"
#include "sharing/windows/frmNetworkDown.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

class NetworkDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.AttachScreen();
    ConnectSharing(t.s());
    t.s().core.sharing.NetUserStatus = "Edit";
    t.s().core.sharing.SharedPath = "c:\\share\\";
  }
  // Must be called before ShowNetworkDown, because the handler left with the host does the
  // clicking while the modal window is up. The button comes as a function of the form, since the
  // test has no form at hand when it chooses.
  void Press(ui::CommandButton& (*button)(frmNetworkDown&)) {
    t.host().OnModal("frmNetworkDown", [button](ui::Form& form) {
      auto& w = dynamic_cast<frmNetworkDown&>(form);
      EXPECT_EQ(w.Caption(), "There is no Network Control File");
      button(w).UserClick();
    });
  }
  test::TestState t;
};

TEST_F(NetworkDownTest, LaunchAnywayGoesOnUnsharedForTheRun) {
  t.Write("maindata.dat", "");
  t.OpenDataFiles();
  Press([](frmNetworkDown& w) -> ui::CommandButton& { return w.cmdLaunchAnyWay; });
  ShowNetworkDown(t.s());
  EXPECT_EQ(t.s().core.sharing.NetUserStatus, kNetworkDownStatus);
  EXPECT_FALSE(t.s().core.studentFile.IsOpen());
}

TEST_F(NetworkDownTest, CancelAndHelpEndTheProgramHelpNamingWhereTheFileShouldBe) {
  Press([](frmNetworkDown& w) -> ui::CommandButton& { return w.cmdCancel; });
  EXPECT_TRUE(test::EndReason([&] { ShowNetworkDown(t.s()); }).has_value());
  t.s().forms->Get<frmNetworkDown>().Unload();
  Press([](frmNetworkDown& w) -> ui::CommandButton& { return w.cmdHelp; });
  t.host().AnswerMessage(ui::MsgResult::OK, "missing from your shared folder: c:\\share\\");
  EXPECT_TRUE(test::EndReason([&] { ShowNetworkDown(t.s()); }).has_value());
  const ui::MessageRequest& help = t.host().Messages().back().request;
  EXPECT_EQ(help.title, "Net Control File is missing");
  EXPECT_NE(help.prompt.find(t.s().install.supportPhone), std::string::npos);
  EXPECT_EQ(t.s().core.sharing.NetUserStatus, "Edit");
}

}  // namespace
}  // namespace kvt
