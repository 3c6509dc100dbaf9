// Two stations starting on one shared folder: the second Publisher finds
// the seat taken and goes on as a Subscriber, also when both start at the
// same moment; a station whose own seat is
// held at another computer bumps it only with the verification code.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/headless/HeadlessFailure.h"
#include "sharing/ConnectSharing.h"
#include "sharing/housework/SharingHouseWork.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/windows/frmBumpPub.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

// Starts pairs of stations that see one shared folder, each through its own mount, and checks
// which seat markers result. The three scenario functions take the folder as a parameter, so the
// tests at the end can run them over a local folder and over the network share. Prepare gives a
// station its seat name through myID.txt and clears the shared folder held in memory. A scenario
// has to script a station's windows and inputs before its SharingHouseWork call, because the
// answers are used up inside it. Where one station must see what the other did, the check waits
// with Eventually.
void Prepare(Station& st, const std::string& share, const std::string& seat) {
  st.Join(share, true);
  st.t.Write("myID.txt", seat + "\r\n");
  st.t.Write("kvt.dat", "Lincoln High\r\n");
  st.s().core.sharing.SetSharedFolder("");
}

void ASecondPublisherFindsTheSeatTaken(const SharedFolder& folder) {
  Station front("FRONTPC"), back("BACKPC");
  Prepare(front, folder.front, "Front");
  Prepare(back, folder.back, "Back");
  EXPECT_EQ(SharingHouseWork(front.s()), StartUpNext::GoOn);
  ASSERT_TRUE(MarkerExists(front.s(), "Front", MarkerKind::Seat));
  // Waits through the second station's own mount: its start meets a taken seat only once that
  // mount shows the marker.
  ASSERT_TRUE(Eventually([&] { return back.s().fs.FileExists(folder.back + "Front.pub"); }));
  back.t.AttachScreen();
  ConnectSharing(back.s());
  std::string shownFor;
  back.t.host().OnModal("frmBumpPub", [&](ui::Form& form) {
    auto& w = dynamic_cast<frmBumpPub&>(form);
    // Seat name and computer name differ here (Front, FRONTPC), so a window that mixed the two up
    // would fail the check below.
    shownFor = w.CurrentUser.Caption() + " at " + w.OtherHost.Caption();
    w.cmdDownGrade.UserClick();
  });
  back.t.host().OnModal("frmCopyDataFiles", back.t.host().TimersCloseIt());
  EXPECT_EQ(SharingHouseWork(back.s()), StartUpNext::GoOn);
  EXPECT_EQ(shownFor, "Front at FRONTPC");
  EXPECT_TRUE(back.t.Exists("bumper.txt"));
  EXPECT_FALSE(back.s().fs.FileExists(folder.back + "Back.pub")) << "no second seat";
  EXPECT_TRUE(MarkerExists(front.s(), "Front", MarkerKind::Seat));
}

// Both stations carry the seat name Office on different computers, so the laptop finds its own
// name held elsewhere. The same start runs twice, with a wrong code and then with the right one.
void AnOwnSeatAtAnotherComputerIsBumpedOnlyWithTheCode(const SharedFolder& folder) {
  Station office("OFFICEPC"), laptop("LAPTOP");
  Prepare(office, folder.front, "Office");
  Prepare(laptop, folder.back, "Office");
  laptop.s().core.site.VerificationCode = "4711";
  EXPECT_EQ(SharingHouseWork(office.s()), StartUpNext::GoOn);
  ASSERT_TRUE(Eventually([&] { return laptop.s().fs.FileExists(folder.back + "Office.pub"); }));
  // "bump" with a wrong code: the seat stays, and the program restarts.
  laptop.t.host().AnswerInput("bump", "is currently logged on as publisher at another computer");
  laptop.t.host().AnswerInput("0000", "Enter your verification code.");
  // A refused bump and a completed one both end with "relaunched", so only the marker checks that
  // follow tell them apart.
  EXPECT_EQ(EndReason([&] { SharingHouseWork(laptop.s()); }), "relaunched");
  EXPECT_TRUE(MarkerExists(office.s(), "Office", MarkerKind::Seat));
  EXPECT_EQ(MarkerHost(office.s(), "Office.pub"), "OFFICEPC");
  // With the code the seat goes, the holder's .off names the taker.
  laptop.t.host().AnswerInput("bump", "is currently logged on as publisher at another computer");
  laptop.t.host().AnswerInput("4711", "Enter your verification code.");
  EXPECT_EQ(EndReason([&] { SharingHouseWork(laptop.s()); }), "relaunched");
  EXPECT_TRUE(Eventually([&] { return !MarkerExists(office.s(), "Office", MarkerKind::Seat); }));
  EXPECT_TRUE(MarkerExists(office.s(), "Office", MarkerKind::Bumped));
  // An answer still queued would mean that one of the four prompts never came up.
  EXPECT_EQ(laptop.t.host().PendingAnswers(), 0u);
}

// Two Publishers start at the same moment: one takes the seat, the other
// is shown the hand-over and goes on as a Subscriber. With the code it
// bumps the holder through the hand-over, and its next start takes the seat.
void TwoPublishersStartAtOnce(const SharedFolder& folder) {
  Station front("FRONTPC"), back("BACKPC");
  Prepare(front, folder.front, "Front");
  Prepare(back, folder.back, "Back");
  std::string shown[2];
  // The window handlers hold this by reference, so setting it later turns the same handlers from
  // stepping down to bumping. It changes only after both threads are joined.
  bool bump = false;
  int i = 0;
  for (Station* st : {&front, &back}) {
    st->t.AttachScreen();
    ConnectSharing(st->s());
    st->s().core.site.VerificationCode = "4711";
    st->t.host().OnModal("frmCopyDataFiles", st->t.host().TimersCloseIt());
    st->t.host().OnModal("frmQuicky", [](ui::Form& f) { f.Unload(); });
    // The index is captured by value, since i moves on with the loop: front keeps 0 and back keeps
    // 1. A reference would leave both handlers with the same slot.
    st->t.host().OnModal("frmBumpPub", [&bump, &shown, i](ui::Form& form) {
      auto& w = dynamic_cast<frmBumpPub&>(form);
      shown[i] = w.CurrentUser.Caption();
      (bump ? w.cmdBumpPub : w.cmdDownGrade).UserClick();
    });
    ++i;
  }
  // Each thread counts itself in and then spins until the count is 2, so neither start begins
  // before the other thread is running.
  std::atomic<int> ready = 0;
  std::string ends[2];
  const auto start = [&](Station& st, std::string& end) {
    ++ready;
    while (ready < 2) std::this_thread::yield();
    // An exception that leaves a thread's function terminates the whole process, so both kinds are
    // turned into text here and compared after the join.
    try {
      end = SharingHouseWork(st.s()) == StartUpNext::GoOn ? "" : "stopped";
    } catch (const std::exception& e) {
      end = e.what();
    } catch (const headless::HeadlessFailure& e) {
      end = e.what();
    }
  };
  std::thread a([&] { start(front, ends[0]); });
  std::thread b([&] { start(back, ends[1]); });
  a.join();
  b.join();
  EXPECT_EQ(ends[0], "");
  EXPECT_EQ(ends[1], "");
  // Either station may win, so the checks from here on speak of winner and loser. If front won,
  // shown[1] must be "Front" and shown[0] must still be empty.
  const bool frontWon = MarkerExists(front.s(), "Front", MarkerKind::Seat);
  Station& loser = frontWon ? back : front;
  const std::string won = frontWon ? "Front" : "Back", lost = frontWon ? "Back" : "Front";
  EXPECT_FALSE(MarkerExists(loser.s(), lost, MarkerKind::Seat)) << "no second seat";
  EXPECT_EQ(shown[frontWon ? 1 : 0], won);
  EXPECT_EQ(shown[frontWon ? 0 : 1], "");
  EXPECT_TRUE(loser.t.Exists("bumper.txt"));
  EXPECT_FALSE((frontWon ? front : back).t.Exists("bumper.txt"));
  for (const std::string& name : folder.Names()) EXPECT_FALSE(name.starts_with("pubseat.")) << name;

  bump = true;
  loser.t.host().AnswerMessage(ui::MsgResult::Yes, "Would you like to bump the user at " + won);
  loser.t.host().AnswerInput("4711", "Enter your verification code.");
  loser.s().core.sharing.SetSharedFolder("");
  EXPECT_EQ(EndReason([&] { SharingHouseWork(loser.s()); }), "publisher bumped");
  EXPECT_EQ(loser.t.host().PendingAnswers(), 0u);
  // The loser's next start would meet the held seat again if its mount still showed the old
  // marker, so the removal is awaited first.
  EXPECT_TRUE(Eventually([&] { return !MarkerExists(loser.s(), won, MarkerKind::Seat); }));
  loser.s().core.sharing.SetSharedFolder("");
  // The bump itself ended the program without giving the loser a seat; this further start is the
  // one that claims it.
  EXPECT_EQ(SharingHouseWork(loser.s()), StartUpNext::GoOn);
  EXPECT_TRUE(MarkerExists(loser.s(), lost, MarkerKind::Seat));
  EXPECT_EQ(MarkerHost(loser.s(), lost + ".pub"), frontWon ? "BACKPC" : "FRONTPC");
}

TEST(HouseWorkStations, OverALocalFolderTwoPublishersStartingAtOnceTakeOneSeat) {
  TwoPublishersStartAtOnce(SharedFolder::Local());
}

TEST(HouseWorkStations, OverTheNetworkShareTwoPublishersStartingAtOnceTakeOneSeat) {
  // Stands ahead of the scenario because it brings the name folder into scope and decides whether
  // the test runs at all.
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  TwoPublishersStartAtOnce(SharedFolder::OnShare(folder));
}

TEST(HouseWorkStations, OverALocalFolderASecondPublisherFindsTheSeatTaken) {
  ASecondPublisherFindsTheSeatTaken(SharedFolder::Local());
}

TEST(HouseWorkStations, OverTheNetworkShareASecondPublisherFindsTheSeatTaken) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  ASecondPublisherFindsTheSeatTaken(SharedFolder::OnShare(folder));
}

TEST(HouseWorkStations, OverALocalFolderAnOwnSeatAtAnotherComputerNeedsTheCode) {
  AnOwnSeatAtAnotherComputerIsBumpedOnlyWithTheCode(SharedFolder::Local());
}

TEST(HouseWorkStations, OverTheNetworkShareAnOwnSeatAtAnotherComputerNeedsTheCode) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  AnOwnSeatAtAnotherComputerIsBumpedOnlyWithTheCode(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
