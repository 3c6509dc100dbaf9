// A Simple Networking Publisher's start cut short at every write, sync,
// rename and removal, failing there and ending the process there: the seat
// is whole or absent, and the next start takes it, breaking a claim lock
// the cut left, without offering the hand-over of another's seat.

#include <gtest/gtest.h>

#include <string>

#include "sharing/ConnectSharing.h"
#include "sharing/housework/SharingHouseWork.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

struct PublisherStation {
  PublisherStation() {
    st.Join(share.front, true);
    st.t.Write("myID.txt", "Front\r\n");
    st.t.Write("kvt.dat", "Lincoln High\r\n");
    st.t.AttachScreen();
    ConnectSharing(st.s());
    st.t.host().OnModal("frmCopyDataFiles", st.t.host().TimersCloseIt());
    st.t.host().OnModal("frmQuicky", [](ui::Form& f) { f.Unload(); });
  }
  ~PublisherStation() { st.s().forms->DestroyAll(); }
  StartUpNext Start() {
    st.s().forms->DestroyAll();
    st.s().core.sharing.SetSharedFolder("");
    return SharingHouseWork(st.s());
  }
  std::string Seat() {
    const std::string path = share.front + "Front.pub";
    return st.t.Exists(path) ? st.t.Read(path) : "";
  }

  SharedFolder share = SharedFolder::Local();
  Station st{"FRONTPC"};
};

void CutPublisherStarts(Cut cut, const SweepPart& part) {
  bool reached = true;
  for (std::uint64_t n = part.First(); reached; n += part.Step()) {
    PublisherStation p;
    reached = CutAt(cut, n, [&] { p.Start(); });
    const std::string what = CutText(cut, n);
    const std::string seat = p.Seat();
    EXPECT_TRUE(seat.empty() || seat == "FRONTPC\r\n") << what << ": the seat torn: " << seat;
    EXPECT_EQ(p.Start(), StartUpNext::GoOn) << what;
    EXPECT_EQ(p.Seat(), "FRONTPC\r\n") << what;
    EXPECT_FALSE(p.st.t.Exists("bumper.txt")) << what;
    for (const std::string& name : p.share.Names()) {
      EXPECT_FALSE(name.starts_with("pubseat.")) << what << ": " << name << " left after the next claim";
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// Each sweep in parts, so gtest's shards spread them.
class PublisherStartCuts : public ::testing::TestWithParam<SweepPart> {};

TEST_P(PublisherStartCuts, AStartFailingAnywhereTakesTheSeatAtTheNextStart) { CutPublisherStarts(Cut::Fails, GetParam()); }
TEST_P(PublisherStartCuts, AStartEndingAnywhereTakesTheSeatAtTheNextStart) { CutPublisherStarts(Cut::Ends, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sweep, PublisherStartCuts, SweepParts(5), SweepPartName);

}  // namespace
}  // namespace kvt::test
