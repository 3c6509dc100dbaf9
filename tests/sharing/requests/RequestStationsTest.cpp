// An Editor and the Publisher, each its own program state, over one shared
// folder: a local folder, and the private network share (each station on
// its own mount, with the mount's caching). The Editor's requests reach
// the Publisher's files once each, also when the Editor posts at any
// moment of the Publisher's pass, and the answers come back.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/fs/FaultPoints.h"
#include "sharing/ConnectSharing.h"
#include "tests/sharing/requests/RequestFixture.h"
#include "tests/support/PrivateShare.h"

namespace kvt::test {
namespace {

// The Editor posts a second event at the n-th write, rename or removal of
// the Publisher's pass; false when the pass has fewer points.
bool PostDuringPass(const std::filesystem::path& publisherMount, const std::filesystem::path& editorMount,
                    std::uint64_t n) {
  Publisher p(publisherMount);
  ConnectSharing(p.s());
  Editor amy(editorMount);
  amy.Post("EVE", "Bo1B12AG[1002]");
  // The Publisher's mount may show the file a moment later.
  EXPECT_TRUE(Eventually([&] { return p.SharedFiles("amy.req").size() == 1; }));
  bool posted = false;
  fault_points::ArmCall(n, [&] {
    // The Editor acts on what its own mount shows: once the claim is done,
    // when its mount shows the request file gone.
    if (n > 1) Eventually([&] { return !amy.t.s().fs.FileExists(amy.t.s().core.sharing.SharedFolder() + "amy.req"); });
    amy.Post("EVE", "Bo1C12AH[1002]");
    posted = true;
  });
  CheckForRequests(p.s());
  fault_points::Disarm();
  if (!posted) return false;
  // The next pass takes what came after the claim; the share may show it late.
  EXPECT_TRUE(Eventually([&] {
    CheckForRequests(p.s());
    return BobEntries(p).size() == 4;
  })) << "posted at point " << n;
  EXPECT_EQ(BobEntries(p), (std::vector<std::string>{"Bo1C12AH", "Bo1B12AG", "Do1A1XAF", "Co1300AE"}))
      << "posted at point " << n;
  EXPECT_TRUE(p.SharedFiles("amy.*").empty()) << n;
  return true;
}

class RequestStations : public RequestTest {};

TEST_F(RequestStations, AnEditorPostingAtAnyMomentOfThePassHasEachRequestAppliedOnce) {
  std::uint64_t n = 1;
  for (;; ++n) {
    const std::filesystem::path folder = MakeTempFolder("share", shareRoot);
    if (!PostDuringPass(folder, folder, n)) break;
  }
  EXPECT_GT(n, 5u);
}

TEST(RequestStationsOnShare, TheEditorsRequestsReachThePublisherAndItsAnswersComeBack) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  Publisher p(share.stationB);
  ConnectSharing(p.s());
  Editor amy(share.stationA);
  amy.Post("EVE", "Bo1B12AG[1002]");
  amy.Post("FLG", ">[7777]??C???");
  // The Publisher's timer, once the user has been away for 30 s.
  p.t.clock().Advance(31);
  ASSERT_TRUE(Eventually([&] {
    p.s().ports.sharing.netWorkTimerTick(p.s());
    return !BobEntries(p).empty();
  }));
  EXPECT_EQ(BobEntries(p), (std::vector<std::string>{"Bo1B12AG", "Do1A1XAF", "Co1300AE"}));
  ASSERT_TRUE(Eventually([&] { return amy.Answers().size() == 1; }));
  EXPECT_TRUE(amy.Answers()[0].starts_with("REJ,Changes that you made to record of student:7777"));
}

// The claim, the first log line and the first write of the pass, each a
// test of its own (each waits on the share for seconds).
class PostOnShareAtPoint : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(PostOnShareAtPoint, APostDuringThePassIsAppliedOnceOverTheShare) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  EXPECT_TRUE(PostDuringPass(share.stationB, share.stationA, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(RequestStationsOnShare, PostOnShareAtPoint, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace kvt::test
