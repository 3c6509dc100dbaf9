// The seat hand-over window: which choice takes the seat without the code
// (only this station's own stale seat), which go through the verified
// bump, and which way each leaves the start.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/services/SeatBump.h"
#include "sharing/ConnectSharing.h"
#include "sharing/seat/SeatChoices.h"
#include "sharing/windows/frmBumpPub.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

// Drives the hand-over window with scripted clicks and checks how the start goes on afterwards.
// SetUp makes this station OFFICEPC, with a shared folder and the code 4711; Seat plants a seat
// marker there, and Choose registers the clicks before it opens the window. Answers to message and
// input boxes must be queued before Choose is called, since the window asks for them while it
// runs. The outcome is read from the reason the program ended, the files left in the folder and
// the count of answers still pending.
class SeatHandOverWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.AttachScreen();
    ConnectSharing(t.s());
    t.s().fs.MkDir("c:\\share");
    t.s().core.sharing.SetSharedFolder("c:\\share\\");
    t.s().core.sharing.HostName = "OFFICEPC";
    t.s().core.site.VerificationCode = "4711";
  }
  void Seat(const std::string& holder, const std::string& host) {
    t.Write("c:\\share\\" + holder + ".pub", host + "\r\n");
  }
  // Shows the window for seat and holder and clicks the choices in turn;
  // how the start went on: "downgrade", or the reason the program ended.
  std::string Choose(const std::string& seat, const std::string& holder,
                     std::vector<std::function<ui::Label&(frmBumpPub&)>> clicks) {
    // The handler has to be in place before the window opens, as the clicks happen inside
    // ShowSeatHandOver. It holds its own copy of clicks, so it does not depend on the parameter's
    // lifetime.
    t.host().OnModal("frmBumpPub", [clicks](ui::Form& form) {
      auto& w = dynamic_cast<frmBumpPub&>(form);
      for (const auto& choice : clicks) choice(w).UserClick();
    });
    std::string how = "downgrade";
    // The lambda returns void, which a fatal assertion needs; Choose itself returns a string and
    // could not hold one. If the program ends inside the call, EndReason yields the reason; if the
    // call returns, it yields nothing and "downgrade" stands.
    const auto ended = test::EndReason([&] { ASSERT_TRUE(ShowSeatHandOver(t.s(), seat, holder)); });
    return ended ? *ended : how;
  }
  bool Started() { return !static_cast<RecordingShell&>(*t.s().shell).started.empty(); }
  test::TestState t;
};

using Click = std::function<ui::Label&(frmBumpPub&)>;
// The written return type matters: a deduced one would drop the reference, and the click would not
// reach the window's own label.
const Click kIsMe = [](frmBumpPub& w) -> ui::Label& { return w.cmdIsMe; };
const Click kOtherHost = [](frmBumpPub& w) -> ui::Label& { return w.cmdOtherHost; };
const Click kBump = [](frmBumpPub& w) -> ui::Label& { return w.cmdBumpPub; };
const Click kDownGrade = [](frmBumpPub& w) -> ui::Label& { return w.cmdDownGrade; };
const Click kCancel = [](frmBumpPub& w) -> ui::Label& { return w.cmdCancel; };

// Both the seat name and the computer must match. Letter case in the name is ignored, so "office"
// at OFFICEPC is the stale seat of "Office", but the name counts whole: "Off" does not match
// "Office". An empty or unknown host is not taken for this computer.
TEST_F(SeatHandOverWindowTest, OnlyThisStationsOwnStaleSeatIsTakenWithoutTheCode) {
  const struct {
    const char* what;
    std::string seat, holder, holderHost;
    bool ownStale;
  } cases[] = {
      {"own seat left on this computer", "Office", "office", "OFFICEPC", true},
      {"own name on another computer", "Office", "Office", "LIBPC", false},
      {"another station on this computer", "Office", "Library", "OFFICEPC", false},
      {"a seat name that is a prefix of the holder's", "Off", "Office", "OFFICEPC", false},
      {"a holder whose name begins with the seat's", "Office2", "Office", "OFFICEPC", false},
      {"an empty marker", "Office", "Office", "", false},
      {"a host nobody knows", "Office", "Office", "Unknown", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsOwnStaleSeat(c.holder, c.holderHost, c.seat, "OFFICEPC"), c.ownStale) << c.what;
  }
}

TEST_F(SeatHandOverWindowTest, ThisIsMeOnAStaleOwnSeatRemovesItAndRestarts) {
  Seat("Office", "OFFICEPC");
  EXPECT_EQ(Choose("Office", "Office", {kIsMe}), "relaunched");
  EXPECT_FALSE(t.Exists("c:\\share\\Office.pub"));
  EXPECT_TRUE(Started());
}

TEST_F(SeatHandOverWindowTest, EitherReclaimOfAnotherComputersSeatAsksTheVerifiedBump) {
  // The bump removes the .pub file, so the seat is written anew for the second label.
  for (const Click& reclaim : {kIsMe, kOtherHost}) {
    Seat("Office", "LIBPC");
    t.host().AnswerMessage(ui::MsgResult::Yes, "Would you like to bump the user at Office off");
    t.host().AnswerInput("4711", "Enter your verification code.");
    t.host().AnswerMessage(ui::MsgResult::OK, "The user at Office has been bumped off.");
    EXPECT_EQ(Choose("Office", "Office", {reclaim}), "publisher bumped");
    EXPECT_FALSE(t.Exists("c:\\share\\Office.pub"));
    // The .off file of the first round is still there in the second, so only its last line is
    // compared.
    EXPECT_EQ(t.Lines("c:\\share\\Office.off").back(), "Office");
    EXPECT_EQ(t.host().PendingAnswers(), 0u);
    t.s().forms->Get<frmBumpPub>().Unload();  // the ended run's window
  }
  EXPECT_FALSE(Started()) << "the user starts again as Publisher";
}

TEST_F(SeatHandOverWindowTest, ABumpOfAnotherStationRemovesBumperAndEnds) {
  Seat("Library", "LIBPC");
  t.Write("bumper.txt", "");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Would you like to bump the user at Library off");
  t.host().AnswerInput("4711", "Enter your verification code.");
  t.host().AnswerMessage(ui::MsgResult::OK, "The user at Library has been bumped off.");
  EXPECT_EQ(Choose("Office", "Library", {kBump}), "publisher bumped");
  // Only one bump has run here, so the whole file is compared: the bumped station's name is in the
  // file name, the taker's in its single line.
  EXPECT_EQ(t.Lines("c:\\share\\Library.off"), std::vector<std::string>{"Office"});
  EXPECT_FALSE(t.Exists("bumper.txt"));
}

TEST_F(SeatHandOverWindowTest, AWrongCodeOrANoLeavesTheWindowOpenForAnotherChoice) {
  Seat("Library", "OFFICEPC");
  t.host().AnswerMessage(ui::MsgResult::Yes, "Would you like to bump the user at Library off");
  t.host().AnswerInput("1234", "Enter your verification code.");
  t.host().AnswerMessage(ui::MsgResult::OK, "That was not the correct code.");
  t.host().AnswerMessage(ui::MsgResult::No, "Would you like to bump the user at Library off");
  // Three clicks in one showing: the bump fails on the code 1234, "is me" leads to the same
  // question because Library is not this station's seat even though its host is OFFICEPC, and the
  // No leaves the window open for the downgrade.
  EXPECT_EQ(Choose("Office", "Library", {kBump, kIsMe, kDownGrade}), "downgrade");
  EXPECT_TRUE(t.Exists("c:\\share\\Library.pub"));
  EXPECT_FALSE(t.Exists("c:\\share\\Library.off"));
  // The wrong code counts as a failure, the No does not, hence 1 after two attempts.
  EXPECT_EQ(t.s().core.sharing.SeatBumpFailures, 1);
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
  EXPECT_EQ(Choose("Office", "Library", {kCancel}), "seat hand-over cancelled");
}

TEST_F(SeatHandOverWindowTest, TheWindowShowsTheHolderBothComputersAndEverySeat) {
  Seat("Library", "LIBPC");
  Seat("Annex", "ANNEXPC");
  t.host().OnModal("frmBumpPub", [](ui::Form& form) {
    auto& w = dynamic_cast<frmBumpPub&>(form);
    EXPECT_EQ(w.CurrentUser.Caption(), "Library");
    EXPECT_EQ(w.OtherHost.Caption(), "LIBPC");
    EXPECT_EQ(w.OurGal.Caption(), "Office");
    EXPECT_EQ(w.ThisHost.Caption(), "OFFICEPC");
    EXPECT_EQ(w.Path.Caption(), "c:\\share\\");
    EXPECT_EQ(w.cmdDownGrade.Caption(), "Sign me on as a subscriber.");
    ASSERT_EQ(w.PubList.ListCount(), 2);
    // Annex was written second but is listed first, so the list does not follow the order of
    // writing.
    EXPECT_EQ(w.PubList.List(0), "Annex.pub");
    EXPECT_EQ(w.PubList.ListIndex(), -1);
    EXPECT_GT(w.Label1.Left(), w.CurrentUser.Left());
    w.cmdBumpPub.UserMouseMove(0, 0, 10, 10);
    EXPECT_EQ(w.help.Caption(), "Click this button only if you know this publisher is no longer running KVT.");
    // A choice must be clicked at the end, or the window would have no answer to go on with; this
    // one makes ShowSeatHandOver return true.
    w.cmdDownGrade.UserClick();
  });
  EXPECT_TRUE(ShowSeatHandOver(t.s(), "Office", "Library"));
}

}  // namespace
}  // namespace kvt
