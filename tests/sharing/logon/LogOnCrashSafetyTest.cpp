// The log-on's writers cut short at each of their writes, syncs, renames
// and removals in turn (failing there, or the process ending there): the
// next log-on at another station, through the lock that recovers a table
// left held or half rewritten, finds every user once with the old
// password or the new, and a restart's token is never left half made.

#include <gtest/gtest.h>

#include "core/usertable/SealNumber.h"
#include "sharing/logon/LogOn.h"
#include "sharing/logon/PasswordChange.h"
#include "sharing/logon/PreLog.h"
#include "tests/support/UserTableFixture.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

struct TwoStations {
  TwoStations() {
    WriteLines(front.s().fs, share.front + kUserTableFile,
               {UserRow("Ann", "an12", "tulips", "editor"), UserRow("Bob", "bb", "", "subscriber")});
    SignUserTable(front.s(), share.front);
    SignUserTable(back.s(), share.back);
  }
  // The back station's log-on as Ann; the end it came to.
  LogOnEnd LogOnBack(const std::string& password) {
    LogOnEntry entry;
    entry.typedName = "Ann";
    entry.password = password;
    return LogOn(back.s(), entry).end;
  }
  // The shared folder's names but work files a stopped write left (never
  // taken for anything, replaced by the next write), and a rewrite's copy
  // that could not be removed where it holds the free table's very bytes.
  std::vector<std::string> SharedNames() {
    const std::string table = ReadAllIfThere(back.s().fs, share.back + kUserTableFile);
    std::vector<std::string> names;
    for (const std::string& name : share.Names()) {
      if (name.ends_with(".wrk")) continue;
      if (name == kUserTableNew && ReadAllIfThere(back.s().fs, share.back + name) == table) continue;
      names.push_back(name);
    }
    return names;
  }
  std::vector<std::string> UserIds() {
    std::vector<std::string> ids;
    for (const UserLine& u : ParseUserTable(ReadLines(back.s().fs, share.back + kUserTableFile))) ids.push_back(u.userId);
    return ids;
  }
  SharedFolder share = SharedFolder::Local();
  TableStation front{share.front, "FRONT-PC"}, back{share.back, "BACK-PC"};
};

void CutPasswordChanges(Cut cut, const SweepPart& part) {
  bool reached = true;
  for (std::uint64_t n = part.First(); reached; n += part.Step()) {
    TwoStations st;
    st.front.t.host().AnswerInput("tulips", "Enter your old password now");
    reached = CutAt(cut, n, [&] { ChangePassword(st.front.s(), {"Ann", "roses1", "roses1", StationRole::Editor}); });
    const std::string what = CutText(cut, n);
    const LogOnEnd withNew = st.LogOnBack("roses1");
    const LogOnEnd withOld = st.LogOnBack("tulips");
    EXPECT_TRUE((withNew == LogOnEnd::Done) != (withOld == LogOnEnd::Done)) << what << ": one password, old or new";
    if (!reached) {
      EXPECT_EQ(withNew, LogOnEnd::Done) << what;
    }
    EXPECT_EQ(st.UserIds(), (std::vector<std::string>{"Ann", "Bob"})) << what;
    EXPECT_EQ(st.SharedNames(), (std::vector<std::string>{"Ann.act", kUserTableFile, kTableSealFile})) << what;
    if (::testing::Test::HasFailure()) return;
  }
}

void CutLogOns(Cut cut, const SweepPart& part) {
  bool reached = true;
  for (std::uint64_t n = part.First(); reached; n += part.Step()) {
    TwoStations st;
    reached = CutAt(cut, n, [&] { st.LogOnBack("tulips"); });
    const std::string what = CutText(cut, n);
    EXPECT_EQ(st.LogOnBack("tulips"), LogOnEnd::Done) << what;
    // The newest seal this computer verified is kept whole, or taken again.
    const std::optional<SealStamp> seen = SeenSealStamp(st.back.s().fs, st.back.s().BasePath() + kSealSeenFile,
                                                        TestTableKeys().publicKey);
    EXPECT_TRUE(seen && seen->number == 1) << what;
    EXPECT_EQ(st.back.t.Lines("sharing.txt"), (std::vector<std::string>{"Subscribe", st.share.back.substr(0, st.share.back.size() - 1)}))
        << what;
    EXPECT_EQ(ReadLines(st.back.s().fs, st.share.back + "Ann.act"), std::vector<std::string>{"BACK-PC"}) << what;
    EXPECT_EQ(st.UserIds(), (std::vector<std::string>{"Ann", "Bob"})) << what;
    EXPECT_EQ(st.SharedNames(), (std::vector<std::string>{"Ann.act", kUserTableFile, kTableSealFile})) << what;
    if (::testing::Test::HasFailure()) return;
  }
}

void CutRestartTokens(Cut cut, const SweepPart& part) {
  bool reached = true;
  for (std::uint64_t n = part.First(); reached; n += part.Step()) {
    TestState t;
    reached = CutAt(cut, n, [&] { WritePreLog(t.s(), "Ann", StationRole::Editor); });
    const std::string what = CutText(cut, n);
    const std::optional<PreLog> pre = TakePreLog(t.s());
    if (pre) {
      EXPECT_TRUE(pre->tokenGood) << what << ": a PreLog.txt stands only beside its key";
    }
    if (!reached) {
      EXPECT_TRUE(pre) << what;
    }
    EXPECT_TRUE(t.s().fs.List(t.s().BasePath() + "PreLog.*").empty()) << what;
    if (::testing::Test::HasFailure()) return;
  }
}

// Each sweep in parts, so gtest's shards spread them.
class LogOnCrashSafety : public ::testing::TestWithParam<SweepPart> {};

TEST_P(LogOnCrashSafety, APasswordChangeFailingAnywhereLeavesTheOldPasswordOrTheNew) {
  CutPasswordChanges(Cut::Fails, GetParam());
}
TEST_P(LogOnCrashSafety, APasswordChangeEndingAnywhereLeavesTheOldPasswordOrTheNew) {
  CutPasswordChanges(Cut::Ends, GetParam());
}
TEST_P(LogOnCrashSafety, ALogOnFailingAnywhereLeavesTheNextOneWhole) { CutLogOns(Cut::Fails, GetParam()); }
TEST_P(LogOnCrashSafety, ALogOnEndingAnywhereLeavesTheNextOneWhole) { CutLogOns(Cut::Ends, GetParam()); }
TEST_P(LogOnCrashSafety, ARestartTokenFailingAnywhereIsWholeOrNone) { CutRestartTokens(Cut::Fails, GetParam()); }
TEST_P(LogOnCrashSafety, ARestartTokenEndingAnywhereIsWholeOrNone) { CutRestartTokens(Cut::Ends, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sweep, LogOnCrashSafety, SweepParts(3), SweepPartName);

}  // namespace
}  // namespace kvt::test
