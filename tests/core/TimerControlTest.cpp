// The main window's background timers, switched by name, and the calls
// into the desktop's shell and window manager.

#include <string>

#include "core/services/ShellCalls.h"
#include "core/services/TimerControl.h"
#include "tests/core/UiStateFixture.h"

namespace kvt::test {
namespace {

class TimerControl : public UiStateTest {
 protected:
  // Register only stores how the window is made, and Get then supplies it. A test that does not
  // call this has no frmMain, which the test without a main window relies on.
  TestMainWindow& ShowMain() {
    s().forms->Register("frmMain", [this] { return std::make_unique<TestMainWindow>(host); });
    auto& main = s().forms->Get<TestMainWindow>("frmMain");
    main.Show();
    return main;
  }
};

TEST_F(TimerControl, StopTimersDisablesBothAndMayRepeat) {
  auto& main = ShowMain();
  main.NetWorkTimer.SetEnabled(true);
  main.WebTimer.SetEnabled(true);
  StopTimers(s());
  EXPECT_FALSE(main.NetWorkTimer.Running());
  EXPECT_FALSE(main.WebTimer.Running());
  StopTimers(s());
  EXPECT_FALSE(main.NetWorkTimer.Enabled());
  EXPECT_FALSE(main.WebTimer.Enabled());
}

// The first two fields are what StartNetworking finds, the last two which timers must run
// afterwards.
struct ArmCase {
  bool webWasOn;
  std::string status;
  bool web, network;
};

class StartNetworkingCases : public TimerControl, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(StartNetworkingCases, ArmsTheWebTimerWhenWantedAndTheNetworkTimerOnlyWhenSharing) {
  const ArmCase c = GetParam();
  auto& main = ShowMain();
  s().core.WebTimerWasOn = c.webWasOn;
  s().core.sharing.NetUserStatus = c.status;
  host.Advance(95);  // 08:01:35 on the clock's day
  // A value the clock cannot give here: at 08:01:35 it reads 8 * 3600 + 95 = 28895. If 1 is still
  // there afterwards, the activity time was left alone, as it must be when the network timer stays
  // off.
  s().core.LastActivityTime = 1;
  StartNetworking(s());
  EXPECT_EQ(main.WebTimer.Running(), c.web);
  EXPECT_EQ(main.NetWorkTimer.Running(), c.network);
  EXPECT_EQ(s().core.LastActivityTime, c.network ? ts.clock().Now().SecondsSinceMidnight() : 1);
}

// The web timer follows webWasOn alone, and the network timer follows a status that is not empty,
// be it publish or Edit.
INSTANTIATE_TEST_SUITE_P(TimerControl, StartNetworkingCases,
                         ::testing::Values(ArmCase{true, "", true, false},  // works alone
                                           ArmCase{false, "", false, false},
                                           ArmCase{true, "publish", true, true},
                                           ArmCase{false, "Edit", false, true}));

TEST_F(TimerControl, WithoutAMainWindowNothingIsSwitched) {
  // Both conditions for arming the timers are met, so the missing window is the one reason for
  // nothing to happen.
  s().core.WebTimerWasOn = true;
  s().core.sharing.NetUserStatus = "publish";
  StopTimers(s());
  StartNetworking(s());
  EXPECT_EQ(s().forms->Existing("frmMain"), nullptr);  // not made on the way
}

TEST_F(TimerControl, OpenDocumentTellsWhetherTheHandlerAccepted) {
  EXPECT_TRUE(OpenDocument(s(), "c:\\kvt\\report.htm"));
  shell().acceptOpen = false;
  EXPECT_FALSE(OpenDocument(s(), "c:\\kvt\\report.xyz"));
  // The refused path is listed too: the shell is asked in both cases, and only its answer differs.
  EXPECT_EQ(shell().opened, (std::vector<std::string>{"c:\\kvt\\report.htm", "c:\\kvt\\report.xyz"}));
}

TEST_F(TimerControl, TheOnlineGuideIsUnderTheMakersSiteWithOneSlash) {
  // One slash, none or two at the end of the site must all lead to a single slash before data,
  // while a folder such as help is kept.
  for (const auto& [site, address] : std::vector<std::pair<std::string, std::string>>{
           {"https://kvt.example/", "https://kvt.example/data/OnLineGuide/guide.htm"},
           {"https://kvt.example", "https://kvt.example/data/OnLineGuide/guide.htm"},
           {"https://kvt.example/help//", "https://kvt.example/help/data/OnLineGuide/guide.htm"}}) {
    EXPECT_EQ(OnlineGuideAddress(site), address) << site;
  }
  s().install.makerWebAddress = "https://maker.example/";
  OpenOnlineGuide(s());
  EXPECT_EQ(shell().opened, (std::vector<std::string>{"https://maker.example/data/OnLineGuide/guide.htm"}));
}

TEST_F(TimerControl, SetTopMostKeepsTheWindowOnTopOnlyForMinusOne) {
  auto& main = ShowMain();
  // The second -1 checks that the window can be put on top again after 0 has released it, and 1
  // shows that a positive flag releases it too.
  for (const auto& [flag, onTop] : std::vector<std::pair<int, bool>>{{-1, true}, {0, false}, {-1, true}, {1, false}}) {
    SetTopMost(main, flag);
    EXPECT_EQ(host.IsAlwaysOnTop(main), onTop) << flag;
    EXPECT_EQ(main.AlwaysOnTop(), onTop) << flag;
  }
}

}  // namespace
}  // namespace kvt::test
