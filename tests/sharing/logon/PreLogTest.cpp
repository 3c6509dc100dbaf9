// The automatic log-on of a restart: PreLog.txt carries a single-use
// token (never a digest), its digest is kept readable by its owner only,
// and it is good once, for a few minutes, for the user it was made for.

#include <gtest/gtest.h>

#include <filesystem>

#include "sharing/logon/LogOn.h"
#include "sharing/logon/PreLog.h"
#include "sharing/logon/PublisherDataCheck.h"
#include "tests/support/UserTableFixture.h"

namespace kvt::test {
namespace {

// Both paths are built from the station's base path, where WritePreLog leaves its pair of files:
// the one with the token and the one with the token's digest.
class PreLogTest : public ::testing::Test {
 protected:
  std::string PreLogPath() { return t.s().BasePath() + kPreLogFile; }
  std::string KeyPath() { return t.s().BasePath() + kPreLogKeyFile; }
  TestState t;
};

TEST_F(PreLogTest, ATokenIsGoodOnceAndTheFilesAreGone) {
  WritePreLog(t.s(), "Ann", StationRole::Contributor);
  const std::vector<std::string> lines = t.Lines(PreLogPath());
  // An ASSERT, because the lines are indexed below: user, token, then the role as a number.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Ann");
  EXPECT_FALSE(IsPasswordHash(lines[1]));
  EXPECT_EQ(lines[2], "3");
  const auto perms = std::filesystem::status(t.s().fs.Resolve(KeyPath())).permissions();
  // Masking with perms::all leaves the nine read, write and execute bits, and the comparison is
  // exact: any right for group or others fails, and so does a missing owner right.
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(t.Read(KeyPath()).find(lines[1]), std::string::npos) << "only the token's digest is kept";

  const std::optional<PreLog> first = TakePreLog(t.s());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->tokenGood);
  EXPECT_EQ(first->role, StationRole::Contributor);
  EXPECT_FALSE(t.Exists(PreLogPath()));
  EXPECT_FALSE(t.Exists(KeyPath()));
  // The first take removed both files, so a second finds nothing and returns nullopt. That differs
  // from a refused token, which still returns a PreLog.
  EXPECT_EQ(TakePreLog(t.s()), std::nullopt);
}

// Each round writes a new pair of files, spoils one thing and takes the result. A PreLog must come
// back with tokenGood false, and both files must be gone even after a refusal, so a bad token
// cannot be tried again and the next round starts clean.
TEST_F(PreLogTest, ATokenReplayedStaleOrForAnotherUserIsRefused) {
  const struct {
    const char* what;
    std::function<void(TestState&, const std::vector<std::string>&)> meddle;
  } cases[] = {
      {"replayed after its use",
       [](TestState& ts, const std::vector<std::string>& lines) {
         // This take uses the token up and removes both files. Only PreLog.txt is put back, so the
         // old token no longer has a digest to match.
         ASSERT_TRUE(TakePreLog(ts.s())->tokenGood);
         WriteLines(ts.s().fs, ts.s().BasePath() + kPreLogFile, lines);
       }},
      {"taken after its few minutes", [](TestState& ts, const std::vector<std::string>&) { ts.clock().Advance(kPreLogSeconds + 1); }},
      {"named for another user",
       [](TestState& ts, const std::vector<std::string>& lines) {
         // Token and role stay as written and the key file is untouched, so the name alone causes
         // the refusal.
         WriteLines(ts.s().fs, ts.s().BasePath() + kPreLogFile, {"Bob", lines[1], lines[2]});
       }},
      {"its key gone", [](TestState& ts, const std::vector<std::string>&) { ts.s().fs.Kill(ts.s().BasePath() + kPreLogKeyFile); }},
      {"a digest in place of the token",
       [](TestState& ts, const std::vector<std::string>& lines) {
         WriteLines(ts.s().fs, ts.s().BasePath() + kPreLogFile, {lines[0], Encrypted("tulips", "editor", kCheapDigest), lines[2]});
       }},
  };
  for (const auto& c : cases) {
    WritePreLog(t.s(), "Ann", StationRole::Editor);
    c.meddle(t, t.Lines(PreLogPath()));
    const std::optional<PreLog> pre = TakePreLog(t.s());
    ASSERT_TRUE(pre) << c.what;
    EXPECT_FALSE(pre->tokenGood) << c.what;
    EXPECT_FALSE(t.Exists(PreLogPath())) << c.what;
    EXPECT_FALSE(t.Exists(KeyPath())) << c.what;
  }
}

// Stamps are not compared as plain text: LL12 is newer than LL3, though "LL12" sorts before "LL3".
// The letters weigh more than the number, so LL1 is newer than LK9. "0" is older than any lettered
// stamp here, and an empty stamp against "0" calls for nothing.
TEST(PublisherDataCheck, TheNewerSetWins) {
  const struct {
    const char* local;
    const char* published;
    DataCheckStep step;
  } cases[] = {
      {"LL3", "LL5", DataCheckStep::Download},  {"LL5", "LL3", DataCheckStep::Publish},
      {"LK9", "LL1", DataCheckStep::Download},  {"LL3", "0", DataCheckStep::Publish},
      {"LL12", "LL3", DataCheckStep::Publish},  {"0", "LL1", DataCheckStep::Download},
      {"", "0", DataCheckStep::Nothing},        {"LL3", "LL3", DataCheckStep::Nothing},
  };
  for (const auto& c : cases) EXPECT_EQ(DataCheckStepFor(c.local, c.published), c.step) << c.local << " " << c.published;
}

TEST(PublisherDataCheck, OwnNewerDataArePublishedAndSkippingKeepsTheStamp) {
  TableStation st("c:\\share\\");
  st.s().fs.MkDir("c:\\share");
  // The local set is LL3 and the shared folder holds no published set, so the local one counts as
  // newer and is marked for publishing.
  st.t.Write("pubseq.dat", "LL3\r\n08-09-21\r\n");
  st.t.Write("safenet.bkp", "");
  PublisherDataCheck(st.s(), false);
  EXPECT_TRUE(st.s().core.sharing.BeSureToPublish);
  EXPECT_FALSE(st.t.Exists("safenet.bkp"));

  // Cleared by hand, so the later expectation speaks for the second call alone.
  st.s().core.sharing.BeSureToPublish = false;
  // The published stamp is part of the file name. LL5 is newer than the local LL3, but the true
  // passed below skips the download, and pubseq.dat must stay at LL3 or the newer set would look
  // already taken.
  st.t.Write("c:\\share\\maindata.LL5.kvt21", "");
  st.t.Write("c:\\share\\zed.was", "LIBPC\r\n");
  PublisherDataCheck(st.s(), true);
  EXPECT_FALSE(st.s().core.sharing.BeSureToPublish);
  EXPECT_EQ(st.t.Lines("pubseq.dat").front(), "LL3");
  EXPECT_FALSE(st.t.Exists("c:\\share\\zed.was")) << "the last publisher's marker is read once";
}

TEST(PublisherDataCheck, AMissingStampIsMadeAsTheOldest) {
  TableStation st("c:\\share\\");
  st.s().fs.MkDir("c:\\share");
  // The call writes the stamp file itself. With "0" made locally and nothing published, neither
  // side is newer, so no publishing is marked.
  PublisherDataCheck(st.s(), false);
  EXPECT_EQ(st.t.Lines("pubseq.dat"), (std::vector<std::string>{"0", "07-01-01"}));
  EXPECT_FALSE(st.s().core.sharing.BeSureToPublish);
}

TEST(AutomaticLogOn, TheTokenStandsForThePasswordOnlyWhenGood) {
  TableStation st("c:\\share\\");
  st.s().fs.MkDir("c:\\share");
  WriteLines(st.s().fs, "c:\\share\\cntrl.csv", {UserRow("Ann", "an12", "tulips", "editor")});
  SignUserTable(st.s(), "c:\\share\\");
  // No password is set in this entry: with automatic on, tokenGood decides in its place.
  LogOnEntry entry;
  entry.typedName = "Ann";
  entry.asked = StationRole::Contributor;
  entry.automatic = true;
  entry.tokenGood = false;
  EXPECT_EQ(LogOn(st.s(), entry).end, LogOnEnd::Refused);
  // Checked before the good log-on: a refused one must leave no Ann.act in the share.
  EXPECT_FALSE(st.t.Exists("c:\\share\\Ann.act"));
  entry.tokenGood = true;
  EXPECT_EQ(LogOn(st.s(), entry).end, LogOnEnd::Done);
  // Ann's row says editor, but the entry asked for Contributor, and the asked role is the one she
  // gets.
  EXPECT_EQ(st.s().core.sharing.NetUserStatus, "Contribute");
}

}  // namespace
}  // namespace kvt::test
