// Two stations starting on one shared folder: the second Publisher finds
// the seat taken and goes on as a Subscriber; a station whose own seat is
// held at another computer bumps it only with the verification code.

#include <gtest/gtest.h>

#include <string>

#include "sharing/ConnectSharing.h"
#include "sharing/housework/SharingHouseWork.h"
#include "sharing/stations/StationMarkers.h"
#include "sharing/windows/frmBumpPub.h"
#include "tests/sharing/SharingStations.h"

namespace kvt::test {
namespace {

void Prepare(Station& st, const std::string& share, const std::string& seat) {
  st.Join(share, true);
  st.t.Write("myID.txt", seat + "\r\n");
  st.t.Write("kvt.dat", "Lincoln High\r\n");
  st.s().core.sharing.SharingPath.clear();
}

void ASecondPublisherFindsTheSeatTaken(const SharedFolder& folder) {
  Station front("FRONTPC"), back("BACKPC");
  Prepare(front, folder.front, "Front");
  Prepare(back, folder.back, "Back");
  EXPECT_EQ(SharingHouseWork(front.s()), StartUpNext::GoOn);
  ASSERT_TRUE(MarkerExists(front.s(), "Front", MarkerKind::Seat));
  ASSERT_TRUE(Eventually([&] { return back.s().fs.FileExists(folder.back + "Front.pub"); }));
  back.t.AttachScreen();
  ConnectSharing(back.s());
  std::string shownFor;
  back.t.host().OnModal("frmBumpPub", [&](ui::Form& form) {
    auto& w = dynamic_cast<frmBumpPub&>(form);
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
  EXPECT_EQ(EndReason([&] { SharingHouseWork(laptop.s()); }), "relaunched");
  EXPECT_TRUE(MarkerExists(office.s(), "Office", MarkerKind::Seat));
  EXPECT_EQ(MarkerHost(office.s(), "Office.pub"), "OFFICEPC");
  // With the code the seat goes, the holder's .off names the taker.
  laptop.t.host().AnswerInput("bump", "is currently logged on as publisher at another computer");
  laptop.t.host().AnswerInput("4711", "Enter your verification code.");
  EXPECT_EQ(EndReason([&] { SharingHouseWork(laptop.s()); }), "relaunched");
  EXPECT_TRUE(Eventually([&] { return !MarkerExists(office.s(), "Office", MarkerKind::Seat); }));
  EXPECT_TRUE(MarkerExists(office.s(), "Office", MarkerKind::Bumped));
  EXPECT_EQ(laptop.t.host().PendingAnswers(), 0u);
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
