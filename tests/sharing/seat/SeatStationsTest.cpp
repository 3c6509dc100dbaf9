// The Publisher seat between stations over one shared folder: a second
// station bumps the first with the code, and a station takes back its own
// stale seat, each also over the network share, where the other station's
// view may lag by the mount's cache.

#include <gtest/gtest.h>

#include <string>

#include "core/services/SeatBump.h"
#include "sharing/seat/SeatChoices.h"
#include "sharing/stations/StationMarkers.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

void SecondStationBumpsTheFirst(const SharedFolder& folder) {
  Station front("FRONTPC"), back("BACKPC"), annex("ANNEXPC");
  front.s().core.sharing.SetSharedFolder(folder.front);
  back.s().core.sharing.SetSharedFolder(folder.back);
  annex.s().core.sharing.SetSharedFolder(folder.front);
  back.s().core.site.VerificationCode = "4711";
  ASSERT_TRUE(PutMarker(front.s(), "Front", MarkerKind::Seat));
  ASSERT_TRUE(Eventually([&] { return MarkerExists(back.s(), "Front", MarkerKind::Seat); }));
  back.t.host().AnswerInput("4711", "Enter your verification code.");
  EXPECT_EQ(BumpPublisher(back.s(), folder.back, "Front", "Back"), SeatBump::Bumped);
  // The bumped station learns it at its next check: its seat gone, the .off naming the taker.
  EXPECT_TRUE(Eventually([&] { return !MarkerExists(front.s(), "Front", MarkerKind::Seat); }));
  ASSERT_TRUE(MarkerExists(front.s(), "Front", MarkerKind::Bumped));
  EXPECT_EQ(ReadLines(front.s().fs, folder.front + "Front.off"), std::vector<std::string>{"Back"});
  // A third station's seat is no station's to take without the code.
  ASSERT_TRUE(PutMarker(annex.s(), "Annex", MarkerKind::Seat));
  EXPECT_TRUE(Eventually([&] { return MarkerExists(back.s(), "Annex", MarkerKind::Seat); }));
  back.t.host().AnswerInput("0000", "Enter your verification code.");
  EXPECT_EQ(BumpPublisher(back.s(), folder.back, "Annex", "Back"), SeatBump::WrongCode);
  EXPECT_TRUE(MarkerExists(annex.s(), "Annex", MarkerKind::Seat));
}

void AStationTakesBackItsOwnStaleSeat(const SharedFolder& folder) {
  Station front("FRONTPC"), back("BACKPC");
  front.s().core.sharing.SetSharedFolder(folder.front);
  back.s().core.sharing.SetSharedFolder(folder.back);
  ASSERT_TRUE(PutMarker(front.s(), "Front", MarkerKind::Seat));
  // The same seat name at another computer is no stale seat of that one.
  ASSERT_TRUE(Eventually([&] { return MarkerExists(back.s(), "Front", MarkerKind::Seat); }));
  back.t.host().AnswerMessage(ui::MsgResult::No, "Would you like to bump the user at Front off");
  ReclaimSeat(back.s(), "Front", "Front");
  EXPECT_TRUE(MarkerExists(front.s(), "Front", MarkerKind::Seat));
  // At its own computer the leftover goes without the code, and the program restarts.
  EXPECT_EQ(EndReason([&] { ReclaimSeat(front.s(), "Front", "Front"); }), "relaunched");
  EXPECT_TRUE(Eventually([&] { return !MarkerExists(back.s(), "Front", MarkerKind::Seat); }));
  EXPECT_TRUE(front.told.empty());
}

TEST(SeatStations, OverALocalFolderASecondStationBumpsTheFirst) { SecondStationBumpsTheFirst(SharedFolder::Local()); }

TEST(SeatStations, OverTheNetworkShareASecondStationBumpsTheFirst) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  SecondStationBumpsTheFirst(SharedFolder::OnShare(folder));
}

TEST(SeatStations, OverALocalFolderAStaleOwnSeatIsTakenBack) {
  AStationTakesBackItsOwnStaleSeat(SharedFolder::Local());
}

TEST(SeatStations, OverTheNetworkShareAStaleOwnSeatIsTakenBack) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  AStationTakesBackItsOwnStaleSeat(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
