// The seat hand-over, the network-down dialog and the message window in
// real windows, left as pictures (qt-output/bump-pub.png,
// network-down.png, kvt-message.png, log-on.png) for a person to look at.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/fs/TextFile.h"
#include "sharing/ConnectSharing.h"
#include "core/services/ProgramFiles.h"
#include "sharing/logon/LogOnProfile.h"
#include "sharing/windows/frmBumpPub.h"
#include "sharing/windows/frmLogOn.h"
#include "sharing/windows/frmNetworkDown.h"
#include "sharing/windows/kvtMessage.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a program connected for sharing, with its own temporary folder, a shared folder
// and a fixed computer name. A test then writes the files or settings its window reads, fetches
// the form, shows it, checks it and saves a picture. Members are built in the order declared,
// since the state needs the folder. The destructor ends the state while the host still exists, and
// as the struct is a local variable this also happens when an ASSERT leaves the test early.
struct SharingWindows {
  explicit SharingWindows(const std::string& name)
      : t(name), root(kvt::test::MakeTempFolder("kvt-qt-" + name)), state(EmptyDataFolderState(root)) {
    state->AttachUi(*t.host);
    ConnectSharing(*state);
    state->fs.MkDir("c:\\share");
    state->core.sharing.SetSharedFolder("c:\\share\\");
    state->core.sharing.HostName = "OFFICE-PC";
  }
  ~SharingWindows() {
    EndStateAndFolder(state, root);
  }
  TestHost t;
  fs::path root;
  std::unique_ptr<ProgramState> state;
};

TEST(SharingWindowsRender, TheSeatHandOverShowsTheHolderTheComputersAndTheChoices) {
  SharingWindows w("bumppub");
  // The file name is the seat and its content the computer holding it. Preparing the form for
  // "Library" must therefore show LIBRARY-PC and not ANNEX-PC, so both files are written first.
  WriteAll(w.state->fs, "c:\\share\\Library.pub", "LIBRARY-PC\r\n");
  WriteAll(w.state->fs, "c:\\share\\Annex.pub", "ANNEX-PC\r\n");
  auto& form = w.state->forms->Get<frmBumpPub>();
  form.Prepare("Front Office", "Library");
  form.Show();
  // Moves the pointer over the button before the picture is taken, so that the form's response to
  // it is included.
  form.cmdBumpPub.UserMouseMove(0, 0, 10, 10);
  const WindowProbe window = ProbeWindow(*w.t.host, form);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "Bump Publisher?");
  EXPECT_EQ(Probe(*w.t.host, form.OtherHost).text, "LIBRARY-PC");
  EXPECT_EQ(Probe(*w.t.host, form.cmdDownGrade).text, "Sign me on as a subscriber.");
  ASSERT_TRUE(SavedPicture(*w.t.host, form, "bump-pub.png"));
  form.Unload();
}

TEST(SharingWindowsRender, TheNetworkDownDialogShowsItsTextAndButtons) {
  SharingWindows w("networkdown");
  auto& form = w.state->forms->Get<frmNetworkDown>();
  // The caption is set by the caller before showing, and the window title has to repeat it.
  form.SetCaption("There is no Network Control File");
  form.Show();
  const WindowProbe window = ProbeWindow(*w.t.host, form);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "There is no Network Control File");
  // Compared letter for letter, so a change to the button's caption has to be made here too.
  EXPECT_EQ(Probe(*w.t.host, form.cmdLaunchAnyWay).text, "Launch anyway using resent copy of KVT Data");
  ASSERT_TRUE(SavedPicture(*w.t.host, form, "network-down.png"));
  form.Unload();
}

TEST(SharingWindowsRender, TheMessageWindowShowsTheConversation) {
  SharingWindows w("kvtmessage");
  // The user's own name is set before the message arrives from bob, who then appears as the one to
  // reply to.
  w.state->core.sharing.NetUserID = "amy";
  ASSERT_TRUE(ShowInstantMessage(*w.state, "bob", "bob: Is the Smith file on your desk?\r\n"));
  auto& form = w.state->forms->Get<kvtMessage>();
  form.MsgOut.SetText("Yes, I will bring it over.");
  form.cmdSend.UserClick();
  // Typed after the first reply was sent and left unsent, so the picture shows the conversation
  // and a filled entry box together.
  form.MsgOut.SetText("Anything else?");
  const WindowProbe window = ProbeWindow(*w.t.host, form);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "KVT Instant Messaging");
  EXPECT_EQ(Probe(*w.t.host, form.WhoTo).text, "bob");
  ASSERT_TRUE(SavedPicture(*w.t.host, form, "kvt-message.png"));
  form.Unload();
}

TEST(SharingWindowsRender, TheLogOnWindowShowsTheProfileMaskedPasswordsAndHelp) {
  SharingWindows w("logon");
  // The user name is the part before the comma, so "Ann,editor" must put "Ann" in the box. The
  // file has to exist before the window is shown.
  WriteAll(w.state->fs, ProfilePath(*w.state), "Ann,editor\r\n");
  // The content is filler. With this file in the program's folder, the cmdKeyward button is
  // expected to show.
  WriteAll(w.state->fs, w.state->BasePath() + std::string(kKeywardProgramFile), "program");
  auto& form = w.state->forms->Get<frmLogOn>();
  form.Show();
  form.Password1.SetText("tulips");
  // Help is switched on before the pointer moves over the password box, so the picture can include
  // the help for it.
  form.chkHelp.UserClick();
  form.Password1.UserMouseMove(0, 0, 5, 5);
  const WindowProbe window = ProbeWindow(*w.t.host, form);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "KVT Sharing Log On");
  EXPECT_EQ(Probe(*w.t.host, form.UserID).text, "Ann");
  EXPECT_TRUE(Probe(*w.t.host, form.Password1).password) << "the screen never shows a password";
  EXPECT_TRUE(Probe(*w.t.host, form.cmdKeyward).visible);
  ASSERT_TRUE(SavedPicture(*w.t.host, form, "log-on.png"));
  form.Unload();
}

}  // namespace
}  // namespace kvt::qt::testing
