// A Publisher signing off while other stations work on the shared
// folder: the next Publisher takes the seat without the hand-over, over a
// local folder and over the network share; and a sign-off cut short at
// any write leaves a seat that its own station's next start takes back.

#include <gtest/gtest.h>

#include <string>

#include "sharing/housework/PublisherStart.h"
#include "sharing/signoff/CloseDown.h"
#include "sharing/stations/StationMarkers.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

void SimplePublisher(Station& st, const std::string& share, const std::string& seat) {
  st.Join(share, true);
  WriteDataSet(st.t, {SampleStudent("Able Ann", "1001", "BA")}, seat, true);
  st.t.Write("myID.txt", seat + "\r\n");
}

void TheNextPublisherTakesTheSeatWithoutTheHandOver(const SharedFolder& folder) {
  Station front("FRONTPC"), back("BACKPC");
  SimplePublisher(front, folder.front, "Front");
  SimplePublisher(back, folder.back, "Back");
  ASSERT_EQ(StartAsPublisher(front.s()), PublisherStart::Seated);
  EXPECT_EQ(EndReason([&] { CloseDown(front.s()); }), "Close");
  // The other mount may list the seat a moment longer.
  ASSERT_TRUE(Eventually([&] { return !MarkerExists(back.s(), "Front", MarkerKind::Seat); }));
  ASSERT_TRUE(Eventually([&] { return MarkerExists(back.s(), "Front", MarkerKind::LastPublisher); }));
  EXPECT_EQ(StartAsPublisher(back.s()), PublisherStart::Seated);
  EXPECT_EQ(MarkerHost(back.s(), "Back.pub"), "BACKPC");
  EXPECT_TRUE(back.told.empty());
  EXPECT_FALSE(back.t.Exists("bumper.txt")) << "no hand-over was needed";
}

TEST(SignOffStations, OverALocalFolderTheNextPublisherTakesTheSeat) {
  TheNextPublisherTakesTheSeatWithoutTheHandOver(SharedFolder::Local());
}

TEST(SignOffStations, OverTheNetworkShareTheNextPublisherTakesTheSeat) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  TheNextPublisherTakesTheSeatWithoutTheHandOver(SharedFolder::OnShare(folder));
}

void CutSignOffs(Cut cut, const SweepPart& part) {
  bool reached = true;
  for (std::uint64_t n = part.First(); reached; n += part.Step()) {
    SharedFolder share = SharedFolder::Local();
    Station front("FRONTPC");
    SimplePublisher(front, share.front, "Front");
    ASSERT_TRUE(PutMarker(front.s(), "Front", MarkerKind::Seat));
    front.t.Write(share.front + "Back.was", "BACKPC\r\n");
    reached = CutAt(cut, n, [&] { CloseDown(front.s()); });
    const std::string what = CutText(cut, n);
    // Each marker whole: the old one or the new one.
    const std::string seatHost = MarkerHost(front.s(), "Front.pub");
    EXPECT_TRUE(seatHost.empty() || seatHost == "FRONTPC") << what << ": " << seatHost;
    const bool newWas = MarkerExists(front.s(), "Front", MarkerKind::LastPublisher);
    if (newWas) {
      EXPECT_EQ(MarkerHost(front.s(), "Front.was"), "FRONTPC") << what;
    }
    if (!newWas) {
      EXPECT_EQ(MarkerHost(front.s(), "Back.was"), "BACKPC") << what << ": the last publisher lost";
    }
    if (!reached) {
      EXPECT_TRUE(seatHost.empty() && newWas) << what;
      EXPECT_FALSE(front.t.Exists(share.front + "Back.was")) << what;
    }
    // The station's next start takes back whatever seat of its own was left.
    Station again("FRONTPC");
    SimplePublisher(again, share.front, "Front");
    EXPECT_EQ(EndReason([&] { EXPECT_EQ(StartAsPublisher(again.s()), PublisherStart::Seated) << what; }),
              std::nullopt)
        << what;
    // (A publication cut short is told by the copy: its own sweep covers it.)
    if (::testing::Test::HasFailure()) return;
  }
}

// Each sweep in parts, so gtest's shards spread them.
class SignOffCuts : public ::testing::TestWithParam<SweepPart> {};

TEST_P(SignOffCuts, ASignOffFailingAnywhereLeavesASeatItsStationTakesBack) { CutSignOffs(Cut::Fails, GetParam()); }
TEST_P(SignOffCuts, ASignOffEndingAnywhereLeavesASeatItsStationTakesBack) { CutSignOffs(Cut::Ends, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sweep, SignOffCuts, SweepParts(7), SweepPartName);

}  // namespace
}  // namespace kvt::test
