// The user table's lock: which table a station takes from every state the
// shared folder can be left in, how long it waits for a holder, what it
// does when no table is anywhere, and two stations racing for it (over a
// local folder and over the network share) without losing a change.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/usertable/UserTableLock.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/StaleLooks.h"
#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessFailure.h"
#include "platform/text/ByteText.h"
#include "tests/support/UserTableFixture.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {


class UserTableLockTest : public ::testing::Test {
 protected:
  void SetUp() override { st.s().fs.MkDir("c:\\share"); }
  void Put(const std::string& name, const std::string& text) { st.t.Write(std::string(kLocalShare) + name, text + "\r\n"); }
  std::map<std::string, std::string> Share() {
    std::map<std::string, std::string> files;
    for (const std::string& name : st.s().fs.List(std::string(kLocalShare) + "*.*")) {
      files[name] = TrimWhitespace(st.t.Read(std::string(kLocalShare) + name));
    }
    return files;
  }
  TableStation st{kLocalShare};
};

TEST_F(UserTableLockTest, EveryStateOfTheSharedFolderEndsWithOneHeldTable) {
  const struct {
    const char* what;
    std::map<std::string, std::string> share;
    std::string backUp;  // KvtNet, "" for none
    int notices;
    std::string held;
    bool repaired;
  } cases[] = {
      {"a free table", {{"cntrl.csv", "A"}}, "", 0, "A", false},
      {"a hold that stays for good: broken at the fifth sighting", {{"cntrl.hld", "H"}}, "", 4, "H", false},
      {"a hold beside a free table: the hold goes", {{"cntrl.hld", "H"}, {"cntrl.csv", "A"}}, "", 4, "A", false},
      {"only the new table of a cut rewrite", {{"cntrl.tmp", "N"}}, "", 0, "N", false},
      {"a hold beside a whole new table: the new one wins", {{"cntrl.hld", "H"}, {"cntrl.tmp", "N"}}, "", 4, "N", false},
      {"nothing shared, the back-up at hand", {}, "B", 0, "B", true},
      {"a stale hold, the back-up at hand", {{"cntrl.hld", "H"}}, "B", 4, "B", true},
  };
  for (const auto& c : cases) {
    for (const auto& [name, text] : Share()) st.s().fs.Kill(std::string(kLocalShare) + name);
    for (const auto& [name, text] : c.share) Put(name, text);
    const std::string backUp = st.s().BasePath() + kUserTableBackUp;
    if (st.t.Exists(backUp)) st.s().fs.Kill(backUp);
    if (!c.backUp.empty()) st.t.Write(backUp, c.backUp + "\r\n");
    st.told.clear();

    EXPECT_EQ(TestCntrlHld(st.s(), kLocalShare), TableLock::Held) << c.what;
    EXPECT_EQ(Share(), (std::map<std::string, std::string>{{"cntrl.hld", c.held}})) << c.what;
    EXPECT_EQ(st.Notices(), c.notices) << c.what;
    EXPECT_EQ(st.Told("a copy of the KVT Control file was found on your computer"), c.repaired) << c.what;
  }
}

TEST_F(UserTableLockTest, GivingBackAndRewritingLeaveOnlyTheFreeTable) {
  Put("cntrl.csv", UserRow("Ann", "xxxx", "", "editor"));
  ASSERT_EQ(TestCntrlHld(st.s(), kLocalShare), TableLock::Held);
  std::vector<UserLine> users = ReadHeldUserTable(st.s(), kLocalShare);
  ASSERT_EQ(users.size(), 1u);
  users.push_back({"Bob", "bb", "bb", "subscriber"});
  RewriteUserTable(st.s(), kLocalShare, users);
  EXPECT_EQ(Share(), (std::map<std::string, std::string>{{"cntrl.csv", "Ann,xxxx,xxxx,editor\r\nBob,bb,bb,subscriber"}}));
  ASSERT_EQ(TestCntrlHld(st.s(), kLocalShare), TableLock::Held);
  GiveBackUserTable(st.s(), kLocalShare);
  EXPECT_EQ(Share().count("cntrl.csv"), 1u);
}

TEST_F(UserTableLockTest, NoTableAnywhereAndYesTakesTheStationOutOfSharing) {
  st.t.Write("sharing.txt", "Edit\r\nc:\\share\r\n");
  st.t.Write("sharing.old", "older\r\n");
  st.answers["Would you like to turn off networking"] = ui::MsgResult::Yes;
  EXPECT_EQ(TestCntrlHld(st.s(), kLocalShare), TableLock::LeftSharing);
  EXPECT_FALSE(st.t.Exists("sharing.txt"));
  EXPECT_EQ(st.t.Lines("sharing.old").front(), "Edit");
  EXPECT_TRUE(Share().empty());
}

TEST_F(UserTableLockTest, NoTableAnywhereAndNoSwitchesFullNetworkingOffAndEnds) {
  const std::string mark = st.s().install.fullNetworkingMark;
  st.t.Write("kvt.dat", mark + "Synthetic High\r\nline 2\r\n");
  st.s().core.School = mark + "Synthetic High";
  CreateStartUpLog(st.s());
  st.answers["Would you like to turn off networking"] = ui::MsgResult::No;
  const auto ended = EndReason([&] { TestCntrlHld(st.s(), kLocalShare); });
  ASSERT_TRUE(ended);
  EXPECT_EQ(st.t.Lines("kvt.dat"), (std::vector<std::string>{"Synthetic High", "line 2"}));
  EXPECT_EQ(st.s().core.School, "Synthetic High");
  EXPECT_TRUE(st.Told("Now please relaunch your program"));
  EXPECT_FALSE(st.t.Exists(st.s().BasePath() + kStartUpLog));
  const std::vector<std::string> log = st.t.Lines(st.s().BasePath() + "ShutDown.log");
  EXPECT_NE(std::find(log.begin(), log.end(), "StartUp.log is being renamed ShutDown.log"), log.end());
  EXPECT_NE(st.t.Read(MasterLogPath(st.s())).find("Full Networking knocked down by other user's installation"),
            std::string::npos);
}

// Another station has just taken the table (cntrl.csv renamed onto
// cntrl.hld) and this station's share client still shows cntrl.csv, as
// one does for a second. Breaking the hold at the fifth sighting must not
// take that name for a free table and remove the hold: the table stays,
// under one of its names, with or without a back-up at hand.
TEST_F(UserTableLockTest, BreakingAHoldBesideAFreeTableOnlyTheClientStillShowsKeepsTheTable) {
  const std::string csv = std::string(kLocalShare) + kUserTableFile, hld = std::string(kLocalShare) + kUserTableHeld;
  for (const bool backUp : {false, true}) {
    for (const auto& [name, text] : Share()) st.s().fs.Kill(std::string(kLocalShare) + name);
    Put(kUserTableHeld, "A");
    const std::string kvtNet = st.s().BasePath() + kUserTableBackUp;
    if (st.t.Exists(kvtNet)) st.s().fs.Kill(kvtNet);
    if (backUp) st.t.Write(kvtNet, "B\r\n");
    stale_looks::StillSeen(st.s().fs.Resolve(csv));
    TableTaker taker{st.s().fs, kvtNet, "OFFICEPC"};
    taker.lookAgainAfter = std::chrono::milliseconds(0);
    int looks = 0;
    // The client's cache lapses after a while; nothing found then ends the take.
    taker.trace = [&](const std::string&) {
      if (++looks == 200) stale_looks::Clear();
    };
    taker.noTableAnywhere = [] { return std::optional<TableLock>(TableLock::Absent); };
    const TableLock got = TakeUserTable(taker, kLocalShare);
    stale_looks::Clear();
    const std::string what = backUp ? "with the back-up" : "without a back-up";
    EXPECT_EQ(got, TableLock::Held) << what;
    EXPECT_EQ(Share(), (std::map<std::string, std::string>{{"cntrl.hld", backUp ? "B" : "A"}})) << what;
  }
}

// The hold is broken, and at that moment another station takes the table
// and stops before giving it back: its hold is waited out and broken in
// turn, not waited on for ever.
TEST_F(UserTableLockTest, AHoldLeftByAStationThatBeatABreakIsBrokenInTurn) {
  const std::string csv = std::string(kLocalShare) + kUserTableFile;
  Put(kUserTableHeld, "H");
  TableTaker taker{st.s().fs, "", "OFFICEPC"};
  taker.lookAgainAfter = std::chrono::milliseconds(0);
  bool beaten = false;
  taker.trace = [&](const std::string& line) {
    if (beaten || line != "Test to see if file name is cntrl.csv") return;
    beaten = true;
    st.s().fs.Kill(csv);
    Put(kUserTableHeld, "H2");
  };
  int waits = 0;
  taker.waitForHolder = [&] {
    if (++waits > 20) throw std::runtime_error("the hold was never broken again");
  };
  EXPECT_EQ(TakeUserTable(taker, kLocalShare), TableLock::Held);
  EXPECT_TRUE(beaten);
  EXPECT_EQ(waits, 8);
  EXPECT_EQ(Share(), (std::map<std::string, std::string>{{"cntrl.hld", "H2"}}));
}

// A station looking at the shared folder at any step of another's
// rewrite (each write, sync, rename and removal of it) finds the table
// under the hold's name or the free one, whole, the old or the new: on a
// local folder, and on an SMB share, where a rename over a name removes
// it first.
TEST_F(UserTableLockTest, AtEveryStepOfARewriteAnotherStationFindsAWholeTable) {
  const std::string oldTable = UserRow("Ann", "xxxx", "", "editor") + "\r\n";
  const std::string newTable = oldTable + UserRow("Bob", "bb", "", "subscriber") + "\r\n";
  const std::string csv = std::string(kLocalShare) + kUserTableFile, hld = std::string(kLocalShare) + kUserTableHeld;
  for (const bool smb : {false, true}) {
    if (smb) fault_points::ModelSmbShare(st.s().fs.Resolve(kLocalShare));
    bool reached = true;
    for (std::uint64_t n = 1; reached; ++n) {
      const std::string what = std::string(smb ? "SMB" : "local") + ", a look at step " + std::to_string(n);
      for (const auto& [name, text] : Share()) st.s().fs.Kill(std::string(kLocalShare) + name);
      st.t.Write(csv, oldTable);
      ASSERT_EQ(TestCntrlHld(st.s(), kLocalShare), TableLock::Held) << what;
      std::vector<UserLine> users = ReadHeldUserTable(st.s(), kLocalShare);
      users.push_back({"Bob", "bb", "bb", "subscriber"});
      std::string seen;
      fault_points::ArmCall(n, [&] {
        const std::string free = ReadAllIfThere(st.s().fs, csv), held = ReadAllIfThere(st.s().fs, hld);
        seen = free.empty() ? held : free;
        if (!free.empty() && !held.empty()) seen = "both cntrl.csv and cntrl.hld";
      });
      RewriteUserTable(st.s(), kLocalShare, users);
      reached = fault_points::Passed() >= n;
      fault_points::Disarm();
      if (reached) {
        EXPECT_TRUE(seen == oldTable || seen == newTable) << what << ": saw \"" << seen << "\"";
      }
      EXPECT_EQ(Share(), (std::map<std::string, std::string>{{"cntrl.csv", TrimWhitespace(newTable)}})) << what;
      if (HasFailure()) break;
    }
    fault_points::ModelSmbShare({});
  }
}

// Two stations at once, each adding its own user to the table in one
// taking of the lock: both users are there at the end, and the table is
// free. The waiting station's notice is read until its own look shows the
// hold gone (however slow the share), so no live hold is ever broken.
void TwoStationsRaceForTheTable(const SharedFolder& share) {
  TableStation front(share.front, "FRONT-PC"), back(share.back, "BACK-PC");
  WriteAll(front.s().fs, share.front + kUserTableFile, UserRow("Ann", "xxxx", "", "editor") + "\r\n");
  for (const auto& station : {std::pair{&front, share.front}, std::pair{&back, share.back}}) {
    TableStation* st = station.first;
    const std::string held = station.second + kUserTableHeld;
    st->onNotice = [st, held] { Eventually([&] { return !st->s().fs.FileExists(held); }); };
  }
  std::atomic<int> ready = 0;
  const auto addUser = [&ready](TableStation& st, const std::string& folder, const std::string& user) {
    ++ready;
    while (ready < 2) std::this_thread::yield();
    // A failure in a station's thread fails the test, not the test program.
    try {
      ASSERT_EQ(TestCntrlHld(st.s(), folder), TableLock::Held);
      std::vector<UserLine> users = ReadHeldUserTable(st.s(), folder);
      users.push_back({user, user, user, "subscriber"});
      RewriteUserTable(st.s(), folder, users);
    } catch (const std::exception& e) {
      ADD_FAILURE() << user << "'s station: " << e.what();
    } catch (const headless::HeadlessFailure& e) {
      ADD_FAILURE() << user << "'s station: " << e.what();
    }
  };
  std::thread a([&] { addUser(front, share.front, "Cy"); });
  std::thread b([&] { addUser(back, share.back, "Di"); });
  a.join();
  b.join();
  EXPECT_EQ(share.Names(), std::vector<std::string>{kUserTableFile});
  std::vector<std::string> ids;
  for (const UserLine& user : ParseUserTable(ReadLines(front.s().fs, share.front + kUserTableFile))) {
    ids.push_back(user.userId);
  }
  std::sort(ids.begin() + 1, ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"Ann", "Cy", "Di"}));
}

TEST(UserTableStations, TwoStationsRacingOverALocalFolderBothGetTheirChangeIn) {
  TwoStationsRaceForTheTable(SharedFolder::Local());
}

TEST(UserTableStations, TwoStationsRacingOverTheNetworkShareBothGetTheirChangeIn) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  TwoStationsRaceForTheTable(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
