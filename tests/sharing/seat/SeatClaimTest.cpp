// The Publisher seat's claim lock: another station's lock is waited for,
// one this computer left or one grown stale by the shared folder's own
// clock is broken with a log line, and the lock is given back after the
// step, also when it throws. Two stations claiming at once never overlap,
// over a local folder and over the network share.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessFailure.h"
#include "sharing/seat/SeatClaim.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

struct ClaimFixture {
  explicit ClaimFixture(const std::string& hostName = "FRONTPC") : host(hostName) {}
  SeatClaimer Claimer() {
    SeatClaimer c{st.s().fs, folder.front, host};
    c.log = [this](const std::string& line) { logged.push_back(line); };
    c.waitForHolder = [this] {
      ++waits;
      // The holder finishes its claim while this station waits.
      fs::remove(Lock());
    };
    return c;
  }
  fs::path Lock() const { return folder.server / kSeatClaimLock; }
  // A lock another claim left, dated secondsOld before now.
  void LeaveLock(const std::string& holder, int secondsOld) {
    std::ofstream(Lock(), std::ios::binary) << holder << "\r\nsometoken\r\n";
    fs::last_write_time(Lock(), fs::file_time_type::clock::now() - std::chrono::seconds(secondsOld));
  }
  // What the step saw in the lock's place.
  std::string Claim() { return Claim(Claimer()); }
  std::string Claim(const SeatClaimer& c) {
    std::string seen;
    WithSeatClaim(c, [&] { seen = ReadAll(st.s().fs, folder.front + kSeatClaimLock); });
    return seen;
  }

  SharedFolder folder = SharedFolder::Local();
  std::string host;
  Station st{"FRONTPC"};
  std::vector<std::string> logged;
  int waits = 0;
};

TEST(SeatClaim, ALockLeftHereOrGrownStaleIsBrokenAndAnotherStationsIsWaitedFor) {
  const struct {
    const char* what;
    std::string claimer, holder;
    int secondsOld;
    bool broken;
  } cases[] = {
      {"this computer's own, just left", "FRONTPC", "FRONTPC", 0, true},
      {"this computer's own, in another case", "FRONTPC", "frontpc", 0, true},
      {"another station's, past the bound", "FRONTPC", "BACKPC", kSeatClaimStaleSeconds + 60, true},
      {"another station's, dated far ahead", "FRONTPC", "BACKPC", -(kSeatClaimStaleSeconds + 60), true},
      {"another station's, within the bound", "FRONTPC", "BACKPC", 30, false},
      {"an unknown host's, here unknown too", "Unknown", "Unknown", 0, false},
  };
  for (const auto& c : cases) {
    ClaimFixture f(c.claimer);
    f.LeaveLock(c.holder, c.secondsOld);
    const std::string seen = f.Claim();
    EXPECT_TRUE(seen.starts_with(c.claimer + "\r\n")) << c.what << ": the step ran under a lock of its own: " << seen;
    EXPECT_NE(seen, c.holder + "\r\nsometoken\r\n") << c.what;
    EXPECT_EQ(f.waits, c.broken ? 0 : 1) << c.what;
    EXPECT_EQ(f.logged.size(), c.broken ? 1u : 0u) << c.what;
    if (c.broken && !f.logged.empty()) {
      EXPECT_NE(f.logged[0].find(c.holder), std::string::npos) << c.what;
    }
    EXPECT_EQ(f.folder.Names(), std::vector<std::string>{}) << c.what << ": the lock given back, no work file left";
  }
}

// The gate around the lock's look and rename, left by a kill: broken at
// once where it names this computer or has grown stale; another
// station's fresh one is waited for (the fixture's wait ends that claim).
TEST(SeatClaim, AGateLeftHereOrGrownStaleIsBrokenAndAnotherStationsIsWaitedFor) {
  const struct {
    const char* what;
    std::string holder;
    int secondsOld;
    bool broken;
  } cases[] = {
      {"this computer's own", "FRONTPC", 0, true},
      {"another station's, past the bound", "BACKPC", kSeatGateStaleSeconds + 30, true},
      {"another station's, made a moment ago", "BACKPC", 0, false},
      {"one its holder's name never reached, a moment ago", "", 0, false},
  };
  for (const auto& c : cases) {
    ClaimFixture f;
    const fs::path gate = f.folder.server / kSeatClaimGate;
    fs::create_directory(gate);
    if (!c.holder.empty()) fs::create_directory(gate / c.holder);
    fs::last_write_time(gate, fs::file_time_type::clock::now() - std::chrono::seconds(c.secondsOld));
    SeatClaimer claimer = f.Claimer();
    claimer.waitForHolder = [&] {
      ++f.waits;
      fs::remove_all(gate);  // its holder finishes its rename
    };
    EXPECT_EQ(f.Claim(claimer).substr(0, 9), "FRONTPC\r\n") << c.what;
    EXPECT_EQ(f.waits, c.broken ? 0 : 1) << c.what;
    EXPECT_EQ(f.logged.size(), c.broken ? 1u : 0u) << c.what;
    EXPECT_EQ(f.folder.Names(), std::vector<std::string>{}) << c.what << ": the gate and the lock given back";
  }
}

TEST(SeatClaim, AStepThatThrowsGivesTheLockBack) {
  ClaimFixture f;
  EXPECT_THROW(WithSeatClaim(f.Claimer(), [] { throw std::runtime_error("cut"); }), std::runtime_error);
  EXPECT_EQ(f.folder.Names(), std::vector<std::string>{});
  EXPECT_EQ(f.Claim().substr(0, 9), "FRONTPC\r\n");
  EXPECT_EQ(f.waits, 0);
}

TEST(SeatClaim, ALockAnotherClaimTookMeanwhileIsLeftToIt) {
  ClaimFixture f;
  WithSeatClaim(f.Claimer(), [&] { f.LeaveLock("BACKPC", 0); });
  EXPECT_TRUE(fs::exists(f.Lock())) << "another station's lock is not this one's to remove";
  EXPECT_EQ(f.logged.size(), 1u);
}

// Each station claims six times; every claim holds on until the other
// station has had to wait for it (or has finished), so the two always
// meet, and inside a claim the other never is.
void TwoStationsNeverClaimTogether(const SharedFolder& folder) {
  struct Side {
    Side(const std::string& shareFolder, const std::string& hostName)
        : st(hostName), share(shareFolder), host(hostName) {}
    Station st;
    std::string share, host, failure;
    std::atomic<int> waits = 0;
    std::atomic<bool> done = false;
  };
  Side front(folder.front, "FRONTPC"), back(folder.back, "BACKPC");
  std::atomic<int> inside = 0, ready = 0;
  std::atomic<bool> together = false;
  const auto claims = [&](Side& me, Side& other) {
    SeatClaimer c{me.st.s().fs, me.share, me.host};
    c.waitForHolder = [&me] {
      ++me.waits;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    ++ready;
    while (ready < 2) std::this_thread::yield();
    try {
      for (int round = 0; round < 6; ++round) {
        WithSeatClaim(c, [&] {
          if (++inside > 1) together = true;
          const int waited = other.waits;
          while (other.waits == waited && !together && !other.done) std::this_thread::yield();
          --inside;
        });
      }
    } catch (const std::exception& e) {
      me.failure = e.what();
    } catch (const headless::HeadlessFailure& e) {
      me.failure = e.what();
    }
    me.done = true;
  };
  std::thread a([&] { claims(front, back); });
  std::thread b([&] { claims(back, front); });
  a.join();
  b.join();
  EXPECT_EQ(front.failure, "");
  EXPECT_EQ(back.failure, "");
  EXPECT_FALSE(together.load());
  EXPECT_GT(front.waits + back.waits, 0);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

TEST(SeatClaim, OverALocalFolderTwoStationsNeverClaimTogether) { TwoStationsNeverClaimTogether(SharedFolder::Local()); }

TEST(SeatClaim, OverTheNetworkShareTwoStationsNeverClaimTogether) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  TwoStationsNeverClaimTogether(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
