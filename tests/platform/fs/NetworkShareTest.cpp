// The file rules the stations rely on, over a real network share (two sshfs
// mounts of one server folder, tools/private-share): a rename never
// replaces a name another station made, and one whose old name another
// station took meanwhile leaves no second name, a listing taken at this
// station's own stamp still sees what another did, a whole-file replace is seen whole
// by the other station, appends from both stations keep every line, and no
// write follows a link one station planted.

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "FsTestSupport.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/TextFile.h"
#include "tests/support/FaultRun.h"
#include "tests/support/PrivateShare.h"

namespace kvt::fs_test {
namespace {

// Each station sees the share as its own drive s:.
FileSystem StationOn(const stdfs::path& mount) { return FileSystem({{'s', mount}}); }

// The other station's view may lag by the mount's cache (about a second).
template <typename F>
bool Eventually(F holds) {
  for (int i = 0; i < 600; ++i) {
    if (holds()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return holds();
}

TEST(NetworkShare, ARenameNeverReplacesTheNameAnotherStationMade) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  FileSystem a = StationOn(share.stationA);
  FileSystem b = StationOn(share.stationB);
  WriteAll(a, "s:\\mine.rex", "a's lines\r\n");
  WriteAll(b, "s:\\other.rex", "b's lines\r\n");
  // The claim name is free when b looks, and taken by the moment b renames.
  fault_points::ArmCall(1, [&] { WriteNative(share.server / "claim.rxx", "already claimed\r\n"); });
  const int error = ErrorNumberOf([&] { b.Rename("s:\\other.rex", "s:\\claim.rxx"); });
  fault_points::Disarm();
  EXPECT_EQ(error, ErrFileAlreadyExists);
  EXPECT_EQ(ReadNative(share.server / "claim.rxx"), "already claimed\r\n");
  EXPECT_EQ(ReadNative(share.server / "other.rex"), "b's lines\r\n");
  // A free name is taken once, and the old name is gone.
  a.Rename("s:\\mine.rex", "s:\\mine.req");
  EXPECT_EQ(ReadNative(share.server / "mine.req"), "a's lines\r\n");
  EXPECT_FALSE(stdfs::exists(share.server / "mine.rex"));
}

// A claim moves another station's file to a name of this station's own
// with one rename of the server's: killed at any point, the file is under
// one of the two names, never both (both would offer its lines twice).
TEST(NetworkShare, AClaimKilledAtAnyPointLeavesTheFileUnderOneName) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  FileSystem b = StationOn(share.stationB);
  std::uint64_t n = 1;
  for (bool reached = true; reached; ++n) {
    WriteNative(share.server / "bob.put", "bob's lines\r\n");
    reached = test::EndsAtFaultPoint(n, [&] { b.RenameToOwnName("s:\\bob.put", "s:\\bob.FRONT.1.del"); });
    const bool offered = stdfs::exists(share.server / "bob.put");
    const bool claimed = stdfs::exists(share.server / "bob.FRONT.1.del");
    EXPECT_NE(offered, claimed) << "point " << n;
    EXPECT_EQ(ReadNative(share.server / (offered ? "bob.put" : "bob.FRONT.1.del")), "bob's lines\r\n") << "point " << n;
    std::error_code ec;
    stdfs::remove(share.server / "bob.put", ec);
    stdfs::remove(share.server / "bob.FRONT.1.del", ec);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(n, 1u);
  // Still never onto a name that is there.
  WriteNative(share.server / "bob.put", "bob's lines\r\n");
  WriteNative(share.server / "bob.FRONT.1.del", "claimed before\r\n");
  EXPECT_EQ(ErrorNumberOf([&] { b.RenameToOwnName("s:\\bob.put", "s:\\bob.FRONT.1.del"); }), ErrFileAlreadyExists);
  EXPECT_EQ(ReadNative(share.server / "bob.FRONT.1.del"), "claimed before\r\n");
}

// A hand-over (a link, then the old name's removal on this share) whose
// removal fails is undone, so its file is not offered under two names;
// by then the Publisher may have claimed the new name and the same user
// offered a newer file there, and that file stays.
TEST(NetworkShare, AnUndoneHandOverRemovesOnlyItsOwnFile) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  FileSystem b = StationOn(share.stationB);
  const struct {
    const char* what;
    bool claimedAndOfferedAgain;
  } cases[] = {{"nobody acted meanwhile", false}, {"claimed and a newer file offered meanwhile", true}};
  for (const auto& c : cases) {
    const stdfs::path folder = share.server / (c.claimedAndOfferedAgain ? "meanwhile" : "alone");
    stdfs::create_directory(folder);
    const std::string station = "s:\\" + folder.filename().string() + "\\";
    WriteNative(folder / "ed1.DESK1.wrk", "ed1's lines\r\n");
    bool acted = false;
    // Point 1 is the rename's own, 2 the removal after the link.
    fault_points::ArmCall(
        2,
        [&] {
          acted = true;
          if (!c.claimedAndOfferedAgain) return;
          stdfs::rename(folder / "ed1.put", folder / "ed1.FRONT.1.del");
          WriteNative(folder / "ed1.put", "newer lines\r\n");
        },
        EIO);
    const int error = ErrorNumberOf([&] { b.Rename(station + "ed1.DESK1.wrk", station + "ed1.put"); });
    fault_points::Disarm();
    ASSERT_TRUE(acted) << c.what;
    EXPECT_NE(error, 0) << c.what;
    EXPECT_EQ(ReadNative(folder / "ed1.DESK1.wrk"), "ed1's lines\r\n") << c.what;
    if (c.claimedAndOfferedAgain) {
      EXPECT_EQ(ReadNative(folder / "ed1.put"), "newer lines\r\n") << c.what;
      EXPECT_EQ(ReadNative(folder / "ed1.FRONT.1.del"), "ed1's lines\r\n") << c.what;
    } else {
      EXPECT_FALSE(stdfs::exists(folder / "ed1.put")) << c.what;
    }
  }
}

// A rename whose old name another station takes between the link and the
// removal (the Publisher's claim meeting a station's take-back of its
// request file) takes its link back, so the file stays under the other
// station's name alone. On this share a look at the open file asks by its
// name, which is gone by then: the undo reads the file through its handle.
TEST(NetworkShare, ARenameWhoseOldNameWasTakenMeanwhileTakesItsLinkBack) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  FileSystem b = StationOn(share.stationB);
  WriteNative(share.server / "ed1.req", "ed1's lines\r\n");
  ASSERT_TRUE(Eventually([&] { return b.FileExists("s:\\ed1.req"); }));
  // Point 1 is the rename's own, 2 the removal after the link.
  fault_points::ArmCall(2, [&] { stdfs::rename(share.server / "ed1.req", share.server / "ed1.rxx"); });
  const int error = ErrorNumberOf([&] { b.Rename("s:\\ed1.req", "s:\\ed1.rex"); });
  fault_points::Disarm();
  EXPECT_EQ(error, ErrFileNotFound);
  EXPECT_FALSE(stdfs::exists(share.server / "ed1.rex"));
  EXPECT_EQ(ReadNative(share.server / "ed1.rxx"), "ed1's lines\r\n");
}

TEST(NetworkShare, AReplacedFileIsSeenWholeByTheOtherStation) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  FileSystem a = StationOn(share.stationA);
  FileSystem b = StationOn(share.stationB);
  const std::string old(20000, 'o'), fresh(30000, 'n');
  ReplaceFile(a, "s:\\pubseq.dat", old);
  ASSERT_TRUE(Eventually([&] { return b.FileExists("s:\\pubseq.dat"); }));
  ReplaceFile(a, "s:\\pubseq.dat", fresh);
  // Whatever moment b reads, it reads one whole version.
  bool sawFresh = false;
  ASSERT_TRUE(Eventually([&] {
    const std::string seen = ReadAll(b, "s:\\pubseq.dat");
    EXPECT_TRUE(seen == old || seen == fresh) << "a torn read of " << seen.size() << " bytes";
    return sawFresh = seen == fresh;
  }));
  EXPECT_TRUE(sawFresh);
}

TEST(NetworkShare, AppendsFromBothStationsKeepEveryLine) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  FileSystem a = StationOn(share.stationA);
  FileSystem b = StationOn(share.stationB);
  for (int i = 0; i < 20; ++i) {
    AppendLine(a, "s:\\PubLog.kvt21.txt", "a " + std::to_string(i));
    AppendLine(b, "s:\\PubLog.kvt21.txt", "b " + std::to_string(i));
  }
  const std::vector<std::string> lines = SplitLines(ReadNative(share.server / "PubLog.kvt21.txt"));
  std::map<std::string, int> seen;
  for (const auto& line : lines) ++seen[line];
  ASSERT_EQ(lines.size(), 40u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(seen["a " + std::to_string(i)], 1);
    EXPECT_EQ(seen["b " + std::to_string(i)], 1);
  }
}

// Two stations, one on each mount, taking one lock round after round and
// each time rewriting the file it guards read-then-replace with one
// numbered line more: the holders are never inside together, and every
// line is there once, whole. Over SMB an exclusive create of a lock file
// let both stations in (a client looks, then creates).
TEST(NetworkShare, AListingAtAnOwnStampStillSeesWhatAnotherStationDidRightAfter) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  FileSystem a = StationOn(share.stationA);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    const std::string gone = "Gone" + std::to_string(round) + ".txt";
    WriteAll(a, "s:\\" + gone, "x");
    ReplaceFile(a, "s:\\mine.txt", std::to_string(round), ".tmp", true);
    ForgetFolderListings();
    // Listed at a's own stamp; the share's stamp need not show what another
    // station does next, perhaps in the same tick of the server's clock.
    EXPECT_FALSE(a.FileExists("s:\\NOT-THERE.TXT"));
    const std::string fresh = "Fresh" + std::to_string(round) + ".txt";
    WriteNative(share.server / fresh, "x");
    stdfs::remove(share.server / gone);
    EXPECT_TRUE(Eventually([&] { return a.FileExists("s:\\" + fresh); }));
    const std::string upper = "GONE" + std::to_string(round) + ".TXT";
    EXPECT_TRUE(Eventually([&] { return a.Resolve("s:\\" + upper).filename() == upper; }))
        << "no spelling another station removed stands for the name";
    EXPECT_FALSE(a.FileExists("s:\\" + upper));
  }
}

TEST(NetworkShare, TwoStationsTakingOneLockAreNeverInsideTogether) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  constexpr int kRounds = 100;
  // Shared by both processes: how many are inside now, and whether two ever were.
  auto* inside = static_cast<std::atomic<int>*>(
      ::mmap(nullptr, 2 * sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(inside, MAP_FAILED);
  new (&inside[0]) std::atomic<int>(0);
  new (&inside[1]) std::atomic<int>(0);
  const auto station = [&](const stdfs::path& mount, const std::string& name) {
    FileSystem own = StationOn(mount);
    const LockWait wait{100000, 100000, std::chrono::milliseconds(1), nullptr};
    for (int k = 0; k < kRounds; ++k) {
      WithFileLock(own, "s:\\race.txt", name, wait, [&] {
        if (inside[0].fetch_add(1) != 0) inside[1] = 1;
        std::vector<std::string> lines;
        if (own.FileExists("s:\\race.txt")) lines = ReadLines(own, "s:\\race.txt");
        lines.push_back(name + " line " + std::to_string(k) + " " + std::string(40, '.'));
        ReplaceLines(own, "s:\\race.txt", lines, "." + name + ".tmp");
        inside[0].fetch_sub(1);
      });
    }
  };
  RunEachInAProcess({[&] { station(share.stationA, "desk1"); }, [&] { station(share.stationB, "desk2"); }});
  EXPECT_EQ(inside[1].load(), 0) << "two holders inside together";
  const std::vector<std::string> lines = SplitLines(ReadNative(share.server / "race.txt"));
  EXPECT_EQ(lines.size(), 2u * kRounds);
  for (const std::string name : {"desk1", "desk2"}) {
    for (int k = 0; k < kRounds; ++k) {
      const std::string line = name + " line " + std::to_string(k) + " " + std::string(40, '.');
      EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
  }
  EXPECT_FALSE(stdfs::exists(share.server / "race.txt.lck"));
  ::munmap(inside, 2 * sizeof(std::atomic<int>));
}

// Both stations rename one file at the same moment, onto one new name (two
// stations taking the user table) or each claiming it onto a name of its
// own (two stations loading one batch): the file ends whole under one new
// name, and exactly one station's rename took it. An SMB client renames
// through a handle on the file, and one told the name is taken removes it
// and asks again: onto one name, neither name was left; onto two, plain
// renames on the two mounts were both told done (2 of 40 by hand).
TEST(NetworkShare, TwoStationsRenamingOneFileAtOnceLeaveItUnderOneNewName) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  constexpr int kRounds = 30;
  for (const bool sameName : {true, false}) {
    const std::string what = sameName ? "onto one name" : "onto names of their own";
    const auto name = [&](int k, const std::string& ending) {
      return std::string(sameName ? "s" : "o") + std::to_string(k) + ending;
    };
    for (int k = 0; k < kRounds; ++k) WriteNative(share.server / name(k, ".old"), "round " + std::to_string(k));
    // Shared by both processes: arrivals at each round, and the renames that took the file.
    auto* counts = static_cast<std::atomic<int>*>(::mmap(nullptr, 2 * kRounds * sizeof(std::atomic<int>),
                                                         PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(counts, MAP_FAILED);
    for (int i = 0; i < 2 * kRounds; ++i) new (&counts[i]) std::atomic<int>(0);
    // Onto names of their own, both claim, as two stations loading one batch do.
    const auto station = [&](const stdfs::path& mount, const std::string& ending, bool claim) {
      FileSystem own = StationOn(mount);
      for (int k = 0; k < kRounds; ++k) {
        const std::string from = "s:\\" + name(k, ".old");
        Eventually([&] { return own.FileExists(from); });
        for (counts[2 * k].fetch_add(1); counts[2 * k].load() < 2;) std::this_thread::yield();
        try {
          if (claim) {
            own.RenameToOwnName(from, "s:\\" + name(k, ending));
          } else {
            own.Rename(from, "s:\\" + name(k, ending));
          }
          counts[2 * k + 1].fetch_add(1);
        } catch (const FileError& e) {
          if (e.Number() != ErrFileNotFound && e.Number() != ErrFileAlreadyExists) throw;
        }
      }
    };
    const std::string endingB = sameName ? ".new" : ".mine";
    RunEachInAProcess({[&] { station(share.stationA, ".new", !sameName); }, [&] { station(share.stationB, endingB, !sameName); }});
    for (int k = 0; k < kRounds; ++k) {
      std::vector<std::string> held;
      for (const std::string ending : {".old", ".new", ".mine"}) {
        if (stdfs::exists(share.server / name(k, ending))) held.push_back(ReadNative(share.server / name(k, ending)));
      }
      EXPECT_EQ(held, std::vector<std::string>{"round " + std::to_string(k)}) << what << ", round " << k;
      EXPECT_EQ(counts[2 * k + 1].load(), 1) << what << ", round " << k;
    }
    ::munmap(counts, 2 * kRounds * sizeof(std::atomic<int>));
  }
}

TEST(NetworkShare, NoWriteFollowsALinkPlantedInTheShare) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  const stdfs::path outside = share.server.parent_path() / "outside.txt";
  WriteNative(outside, "untouched");
  stdfs::create_symlink(outside, share.server / "hosts.txt");
  FileSystem b = StationOn(share.stationB);
  EXPECT_EQ(ErrorNumberOf([&] { ReplaceFile(b, "s:\\hosts.txt", "HOST1\r\n"); }), ErrLinkRefused);
  EXPECT_EQ(ErrorNumberOf([&] { AppendLine(b, "s:\\hosts.txt", "HOST1"); }), ErrLinkRefused);
  EXPECT_EQ(ReadNative(outside), "untouched");
}

}  // namespace
}  // namespace kvt::fs_test
