// The log-on window: what it shows from the station's profile, its two
// states (log-on, and setting a password), the automatic log-on of a
// restart, the maintenance buttons behind the verification code, and the
// administration program it starts.

#include <gtest/gtest.h>

#include "core/services/ProgramFiles.h"
#include "sharing/ConnectSharing.h"
#include "sharing/logon/LogOnProfile.h"
#include "sharing/logon/PreLog.h"
#include "sharing/windows/frmLogOn.h"
#include "tests/support/UserTableFixture.h"

namespace kvt::test {
namespace {

// Each test gets a fresh station whose local share holds a signed user table: Ann, an editor with
// the password tulips, and Bob, a subscriber without one. The tests work the window's controls as
// a user would, then check the controls, the messages told and the role the station ended up with.
// EndReason catches the end of the program, which some paths lead to instead of a return. A test
// that leaves the window open unloads it itself.
class LogOnWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    st.t.AttachScreen();
    ConnectSharing(st.s());
    st.s().fs.MkDir("c:\\share");
    // The maintenance test below has to give this code.
    st.s().core.site.VerificationCode = "4711";
    WriteLines(st.s().fs, std::string(kLocalShare) + kUserTableFile,
               {UserRow("Ann", "an12", "tulips", "editor"), UserRow("Bob", "bb", "", "subscriber")});
    // Signing comes after writing, because the signature has to match the rows just written.
    SignUserTable(st.s(), kLocalShare);
  }
  frmLogOn& Window() { return st.s().forms->Get<frmLogOn>(); }
  // A profile is one line, name and role parted by a comma, as in "Ann,editor".
  void Profile(const std::string& text) { st.t.Write(ProfilePath(st.s()), text + "\r\n"); }
  // The cast is unchecked and relies on the test station having a RecordingShell as its shell.
  const RecordingShell& Shell() { return static_cast<RecordingShell&>(*st.s().shell); }
  TableStation st{kLocalShare};
};

TEST_F(LogOnWindowTest, WithoutAProfileItAsksForAPasswordAndOffersSubscriber) {
  frmLogOn& w = Window();
  w.Show();
  EXPECT_TRUE(st.Told("The KVT sharing profile is missing or not yet set up on this computer."));
  // This stands in for the user's name until someone has logged on.
  EXPECT_EQ(st.s().core.sharing.MachineID, "His/Her");
  EXPECT_TRUE(w.Option4.Value());
  EXPECT_FALSE(w.chkResetProfile.Visible());
  EXPECT_FALSE(w.cmdKeyward.Visible());
  EXPECT_EQ(w.Password1.PasswordChar(), '*');
  EXPECT_EQ(w.Password2.PasswordChar(), '*');
  EXPECT_EQ(w.Label4.Caption(), kLocalShare);
  // 3600 is the height with the help closed; opening it gives 5200.
  EXPECT_EQ(w.Height(), 3600);
  w.Unload();
}

TEST_F(LogOnWindowTest, AProfileFillsTheNameAndTheRoleAndLogOnUnloadsIt) {
  Profile("Ann,editor");
  st.t.Write(st.s().BasePath() + std::string(kKeywardProgramFile), "program");
  // ShowLogOn returns only when the window has closed, so the user's part is registered beforehand
  // and runs while the window is up. The click on log-on unloads the window and so lets the call
  // return.
  st.t.host().OnModal("frmLogOn", [](ui::Form& form) {
    auto& w = dynamic_cast<frmLogOn&>(form);
    EXPECT_EQ(w.UserID.Text(), "Ann");
    EXPECT_TRUE(w.Option2.Value());
    EXPECT_TRUE(w.chkResetProfile.Visible());
    EXPECT_TRUE(w.cmdKeyward.Visible());
    w.Password1.SetText("tulips");
    w.cmdLogOn.UserClick();
  });
  ASSERT_TRUE(ShowLogOn(st.s()));
  EXPECT_FALSE(Window().Loaded());
  EXPECT_EQ(st.s().core.sharing.NetUserStatus, "Edit");
  EXPECT_EQ(st.s().core.sharing.MachineID, "Ann");
}

TEST_F(LogOnWindowTest, AFirstLogOnSetsThePasswordThenLogsOn) {
  frmLogOn& w = Window();
  w.Show();
  w.UserID.SetText("Bob");
  // Option1 is a deliberately wrong choice. The table has Bob as a subscriber, so the window
  // switches to Option4 and disables Option1: the role comes from the table.
  w.Option1.SetValue(true);
  // Bob has no password yet, so this click does not log him on but turns the window to setting
  // one.
  w.cmdLogOn.UserClick();
  EXPECT_FALSE(w.cmdLogOn.Visible());
  EXPECT_TRUE(w.Password2.Visible());
  EXPECT_EQ(w.cmdPassword.Caption(), "Set Password");
  EXPECT_TRUE(w.cmdPassword.Default());
  EXPECT_TRUE(w.Option4.Value()) << "the table's status";
  EXPECT_FALSE(w.Option1.Enabled());
  w.Password1.SetText("lilies");
  w.Password2.SetText("lilies");
  w.cmdPassword.UserClick();
  EXPECT_TRUE(w.cmdLogOn.Visible());
  EXPECT_TRUE(w.cmdLogOn.Default());
  EXPECT_FALSE(w.cmdPassword.Visible());
  EXPECT_FALSE(w.Password2.Visible());
  // Setting the password only brings the log-on button back. This second click does the log-on,
  // without the password being typed again.
  w.cmdLogOn.UserClick();
  EXPECT_FALSE(w.Loaded());
  EXPECT_EQ(st.s().core.sharing.NetUserStatus, "Subscribe");
}

// A wrong password neither closes the window nor ends the program, so the user can try again.
TEST_F(LogOnWindowTest, ARefusedLogOnLeavesTheWindowAsItWas) {
  frmLogOn& w = Window();
  w.Show();
  w.UserID.SetText("Ann");
  w.Password1.SetText("wrong1");
  w.cmdLogOn.UserClick();
  EXPECT_TRUE(w.Loaded());
  EXPECT_TRUE(w.cmdLogOn.Visible());
  EXPECT_TRUE(st.Told("This password is incorrect."));
  w.Unload();
}

TEST_F(LogOnWindowTest, TheMaintenanceButtonsShowOnlyAfterTheVerificationCode) {
  frmLogOn& w = Window();
  w.Show();
  // The second argument is the state of the Shift and Alt keys; 0 means neither is held.
  w.Image1.UserMouseUp(1, 0, 10, 10);
  EXPECT_TRUE(st.t.host().Inputs().empty()) << "without Shift or Alt nothing is asked";
  // The answer is lined up before the click, because the click itself opens the prompt.
  st.t.host().AnswerInput("1234", "Enter your verification code.");
  w.Image1.UserMouseUp(1, ui::kShiftMask, 10, 10);
  EXPECT_FALSE(w.cmdStopNetworking.Visible());
  EXPECT_TRUE(st.Told("That was not the correct code."));
  st.t.host().AnswerInput("4711", "Enter your verification code.");
  w.Image1.UserMouseUp(1, ui::kAltMask, 10, 10);
  for (const ui::CommandButton* button : {&w.cmdStopNetworking, &w.cmdInstallKeyward, &w.cmdUpdateSoftware}) {
    EXPECT_TRUE(button->Visible()) << button->Caption();
  }
  // Two prompts for three clicks, both masked so that the code does not show while it is typed.
  ASSERT_EQ(st.t.host().Inputs().size(), 2u);
  for (const auto& input : st.t.host().Inputs()) EXPECT_TRUE(input.request.masked);
  w.Unload();
}

TEST_F(LogOnWindowTest, HelpGrowsTheWindowAndFollowsThePointer) {
  frmLogOn& w = Window();
  w.Show();
  w.chkHelp.UserClick();
  EXPECT_EQ(w.Height(), 5200);
  EXPECT_TRUE(w.help.Visible());
  // The help text belongs to the control under the pointer, so moving over the password box is
  // enough to change it.
  w.Password1.UserMouseMove(0, 0, 5, 5);
  EXPECT_EQ(w.help.Caption(), "Enter your password here. The characters you enter will be masked from view.");
  w.chkHelp.UserClick();
  EXPECT_EQ(w.Height(), 3600);
  EXPECT_FALSE(w.help.Visible());
  w.Unload();
}

TEST_F(LogOnWindowTest, ARestartLogsOnOnceFromItsTokenWithoutShowingTheWindow) {
  Profile("Ann,editor");
  // The token names another role than the profile and the table, which both say editor. The status
  // "Contribute" below shows that the token's role wins.
  WritePreLog(st.s(), "Ann", StationRole::Contributor);
  ASSERT_TRUE(ShowLogOn(st.s()));
  EXPECT_EQ(st.s().core.sharing.NetUserStatus, "Contribute");
  // The token is deleted once used, so a second start cannot log on with it.
  EXPECT_FALSE(st.t.Exists(st.s().BasePath() + kPreLogFile));

  WritePreLog(st.s(), "Ann", StationRole::Contributor);
  // One minute past the token's lifetime. An expired token ends the program with a message and
  // does not fall back to asking for the password.
  st.t.clock().Advance(kPreLogSeconds + 60);
  EXPECT_TRUE(EndReason([&] { ShowLogOn(st.s()); }));
  EXPECT_TRUE(st.Told("The automatic log-on has expired."));
  EXPECT_TRUE(st.Told("Now please relaunch your program"));
  Window().Unload();
}

TEST_F(LogOnWindowTest, NetworkAdminStartsTheProgramOrEndsAfterSayingWhereItLooked) {
  st.t.Write(st.s().BasePath() + std::string(kKeywardProgramFile), "program");
  frmLogOn& w = Window();
  w.Show();
  w.cmdKeyward.UserClick();
  ASSERT_EQ(Shell().started.size(), 1u);
  EXPECT_TRUE(w.Loaded()) << "the log-on goes on";
  // With the program file gone, the same button ends the program, after telling the user what it
  // could not find.
  st.s().fs.Kill(st.s().BasePath() + std::string(kKeywardProgramFile));
  EXPECT_TRUE(EndReason([&] { w.cmdKeyward.UserClick(); }));
  EXPECT_TRUE(st.Told("Your software is having trouble finding: "));
  w.Unload();
}

TEST_F(LogOnWindowTest, CancelEndsTheProgram) {
  frmLogOn& w = Window();
  w.Show();
  // Cancel ends the whole program, not just the window, so the click must run inside EndReason.
  EXPECT_EQ(EndReason([&] { w.cmdCancel.UserClick(); }), "log-on cancelled");
  w.Unload();
}

}  // namespace
}  // namespace kvt::test
