// Each request applied exactly once, whatever the shared folder does with
// its file: the same request offered twice, a post and a claim meeting on
// one name (the claim cut between its link and its removal as a share's
// rename can be, a take-back left linked to the claimed file), a post cut
// short, a claimed file that cannot be deleted.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "core/services/RequestTags.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/StaleLooks.h"
#include "sharing/requests/RequestProgress.h"
#include "tests/sharing/requests/RequestFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

namespace stdfs = std::filesystem;

class RequestOnce : public RequestTest {};

// Every pass the shared folder asks for, as the Publisher's timer makes them.
void PassUntilNothingWaits(Publisher& p) {
  for (int k = 0; k < 5 && !(p.SharedFiles("*.req").empty() && p.SharedFiles("*.rxx").empty()); ++k) p.Pass();
}

// The request file as the station posted it, offered again.
struct OfferedTwice {
  const char* what;
  void (*offerAgain)(Publisher& p, const std::string& bytes);
};

TEST_F(RequestOnce, TheSameRequestOfferedTwiceChangesNothing) {
  const std::vector<OfferedTwice> rows{
      {"as the next .req", [](Publisher& p, const std::string& bytes) { p.t.Write(p.share + "amy.req", bytes); }},
      {"as a claimed file left beside the next .req",
       [](Publisher& p, const std::string& bytes) {
         p.t.Write(p.share + "amy.rxx", bytes);
         p.t.Write(p.share + "amy.req", bytes);
       }},
      {"twice in one file",
       [](Publisher& p, const std::string& bytes) {
         p.t.Write(p.share + "amy.req", bytes + bytes.substr(std::string("Request\r\n").size()));
       }},
  };
  for (const OfferedTwice& row : rows) {
    SCOPED_TRACE(row.what);
    Publisher p(MakeTempFolder("kvt-share", shareRoot));
    p.Post("amy", "ADD", {"Dunn Dee", "9", "555-0101", "1004", "smi", "jon", "??????"});
    p.Post("amy", "EVE", {"Bo1B12AG[1002]"});
    p.Post("amy", "LOG", {"Moved to room 4"});
    const std::string bytes = p.t.Read(p.share + "amy.req");
    p.Pass();
    const std::string students = p.t.Read("maindata.dat");
    const std::string log = p.t.Read(p.share + "Log For September.txt");
    row.offerAgain(p, bytes);
    PassUntilNothingWaits(p);
    OpenFiles(p.s());
    EXPECT_EQ(p.t.Read("maindata.dat"), students);
    EXPECT_EQ(p.t.Read(p.share + "Log For September.txt"), log);
    EXPECT_TRUE(p.SharedFiles("amy.*").empty());
  }
}

// The Publisher's claim as the share makes it: the claimed name linked,
// then the request file's name removed, unless the claim is cut between.
void Claim(const stdfs::path& share, bool cutBetween) {
  const stdfs::path req = share / "amy.req", rxx = share / "amy.rxx";
  if (!stdfs::exists(req) || stdfs::exists(rxx)) return;
  ASSERT_EQ(::link(req.c_str(), rxx.c_str()), 0);
  if (!cutBetween) stdfs::remove(req);
}

TEST_F(RequestOnce, APostAndAClaimMeetingOnOneNameApplyEachRequestOnce) {
  for (const bool cutBetween : {false, true}) {
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(std::string(cutBetween ? "claim cut between link and removal" : "whole claim") +
                   ", at point " + std::to_string(n));
      const stdfs::path folder = MakeTempFolder("share", shareRoot);
      Publisher p(folder);
      Editor amy(folder);
      amy.Post("EVE", "Bo1B12AG[1002]");
      bool met = false;
      fault_points::ArmCall(n, [&] {
        Claim(folder, cutBetween);
        met = true;
      });
      amy.Post("EVE", "Bo1C12AH[1002]");
      fault_points::Disarm();
      if (!met) {
        EXPECT_GT(n, 5u);
        break;
      }
      PassUntilNothingWaits(p);
      EXPECT_EQ(BobEntries(p), (std::vector<std::string>{"Bo1C12AH", "Bo1B12AG", "Do1A1XAF", "Co1300AE"}));
      EXPECT_TRUE(p.SharedFiles("amy.*").empty());
    }
  }
}

// The take-back of the .req where a rename is a link and a removal: the
// Publisher's claim takes the .req between the two, the removal answers
// "not found", and the link it could not take back stays under the .rex,
// the very file the Publisher claimed. The post goes on to a new .rex: the
// claimed file keeps the requests it held when claimed.
TEST_F(RequestOnce, ATakeBackThatMetTheClaimAndKeptItsLinkLeavesTheClaimedFileWhole) {
  const stdfs::path folder = MakeTempFolder("share", shareRoot);
  Publisher p(folder);
  Editor amy(folder);
  amy.Post("EVE", "Bo1B12AG[1002]");
  const std::string claimed = p.t.Read(p.share + "amy.req");
  // The take-back's rename is the post's first point after its tag is taken.
  fault_points::Disarm();
  TakeRequestTag(amy.t.s());
  const std::uint64_t takeBack = fault_points::Passed() + 1;
  const stdfs::path req = folder / "amy.req", rex = folder / "amy.rex", rxx = folder / "amy.rxx";
  bool met = false;
  fault_points::ArmCall(
      takeBack,
      [&] {
        met = stdfs::exists(req) && !stdfs::exists(rex);
        if (!met) return;
        ASSERT_EQ(::link(req.c_str(), rex.c_str()), 0);
        Claim(folder, false);
      },
      ENOENT);
  amy.Post("EVE", "Bo1C12AH[1002]");
  fault_points::Disarm();
  ASSERT_TRUE(met) << "point " << takeBack << " is not the take-back's rename";
  EXPECT_EQ(p.t.Read(p.share + "amy.rxx"), claimed);
  PassUntilNothingWaits(p);
  EXPECT_EQ(BobEntries(p), (std::vector<std::string>{"Bo1C12AH", "Bo1B12AG", "Do1A1XAF", "Co1300AE"}));
  EXPECT_TRUE(p.SharedFiles("amy.*").empty());
}

TEST_F(RequestOnce, APostCutShortAfterAClaimLeftTheFileUnderBothNamesLosesAndDoublesNothing) {
  for (std::uint64_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    const stdfs::path folder = MakeTempFolder("share", shareRoot);
    Publisher p(folder);
    Editor amy(folder);
    amy.Post("EVE", "Bo1B12AG[1002]");
    Claim(folder, true);
    const bool cut = EndsAtFaultPoint(n, [&] { amy.Post("EVE", "Bo1C12AH[1002]"); });
    amy.Post("EVE", "Bo1D12AI[1002]");
    PassUntilNothingWaits(p);
    std::vector<std::string> entries = BobEntries(p);
    // The cut post is there once or, cut before it reached the share, not at all.
    if (entries.size() == 4) entries.insert(entries.begin() + 1, "Bo1C12AH");
    EXPECT_EQ(entries, (std::vector<std::string>{"Bo1D12AI", "Bo1C12AH", "Bo1B12AG", "Do1A1XAF", "Co1300AE"}));
    EXPECT_TRUE(p.SharedFiles("amy.*").empty());
    if (!cut) break;
  }
}

TEST_F(RequestOnce, AClaimedFileThatCannotBeDeletedIsToldAndNothingOfItIsAppliedAgain) {
  const auto offer = [](Publisher& p) {
    p.Post("amy", "ADD", {"Dunn Dee", "9", "555-0101", "1004", "smi", "jon", "??????"});
    p.Post("amy", "EVE", {"Bo1B12AG[1002]"});
  };
  std::string expected;
  {
    Publisher ref(MakeTempFolder("ref", shareRoot));
    offer(ref);
    ref.Pass();
    OpenFiles(ref.s());
    expected = ref.t.Read("maindata.dat");
  }
  int removalsFailed = 0;
  for (std::uint64_t n = 1;; ++n) {
    Publisher p(MakeTempFolder("run", shareRoot));
    offer(p);
    if (!FailsAtFaultPoint(n, [&] { p.Pass(); })) break;
    const auto told = [&] {
      return std::count_if(p.folder.told.begin(), p.folder.told.end(),
                           [](const std::string& m) { return m.find("could not delete") != std::string::npos; });
    };
    if (told() == 0) continue;
    ++removalsFailed;
    EXPECT_EQ(told(), 1) << n;
    // The next tick, then a restart of the Publisher.
    p.Pass();
    p.s().core.sharing.RequestWriteFailed = false;
    p.s().core.sharing.RequestRemovalTold = false;
    OpenFiles(p.s());
    CheckForRequests(p.s());
    OpenFiles(p.s());
    EXPECT_EQ(p.t.Read("maindata.dat"), expected) << n;
    EXPECT_TRUE(p.SharedFiles("amy.*").empty()) << n;
    EXPECT_EQ(told(), 1) << n;
  }
  EXPECT_EQ(removalsFailed, 1);
}

// A claim a stopped Publisher left holds lines not yet applied; a share's
// cached listing may miss it while it lists the station's next .req. The
// pass asks the claim's name by opening it and applies it first, never
// renaming the .req onto it (which a share that cannot refuse a rename over
// a name would let replace it).
TEST_F(RequestOnce, ALeftoverClaimTheListingMissesIsAppliedBeforeTheNextFileIsClaimed) {
  const stdfs::path folder = MakeTempFolder("share", shareRoot);
  Publisher p(folder);
  Editor amy(folder);
  amy.Post("EVE", "Bo1B12AG[1002]");
  stdfs::rename(folder / "amy.req", folder / "amy.rxx");
  amy.Post("EVE", "Bo1C12AH[1002]");
  stale_looks::NotYetSeen(folder / "amy.rxx");
  p.Pass();
  stale_looks::Clear();
  const std::vector<std::string> both{"Bo1C12AH", "Bo1B12AG", "Do1A1XAF", "Co1300AE"};
  EXPECT_EQ(BobEntries(p), both) << "the leftover claim, then the next file, in the one pass";
  PassUntilNothingWaits(p);
  EXPECT_EQ(BobEntries(p), both);
  EXPECT_TRUE(p.SharedFiles("amy.*").empty());
}

}  // namespace
}  // namespace kvt::test
