// KVTKeyward from its start to "Done" beside stations of the main program
// on one shared folder: where it finds the data, what it writes (and only
// at "Done", only after Yes), and that a password a station sets, or a
// user another administrator removes, between the start and "Done" is
// kept. Over a local folder and over the network share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/usertable/TableSeal.h"
#include "core/usertable/UserTableLock.h"
#include "platform/fs/FaultPoints.h"
#include "tests/support/UserTableFixture.h"
#include "tests/keyward/KeywardRun.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

const std::string kAnn = "ann,A1,$a2id$1$8$annsalt$annhash,publisher\r\n";
const std::string kBob = "bob,B2,B2,editor\r\n";

// A station's password change, as the log-on writes it: the table taken,
// the user's field 3 replaced, the table rewritten.
void StationSetsPassword(TableStation& st, const std::string& folder, const std::string& user, const std::string& pw) {
  ASSERT_EQ(TestCntrlHld(st.s(), folder), TableLock::Held);
  std::vector<UserLine> users = ReadHeldUserTable(st.s(), folder);
  const auto at = FindUserLine(users, user);
  ASSERT_TRUE(at);
  users[*at].password = Encrypted(pw, users[*at].status, kCheapDigest);
  RewriteUserTable(st.s(), folder, users);
}

std::vector<UserLine> TableIn(const fs::path& server) {
  std::vector<std::string> lines;
  std::string text = ReadText(server / kUserTableFile);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return ParseUserTable(lines);
}

void AdministratorAndStationsAtOnce(const SharedFolder& share) {
  WriteText(share.server / kUserTableFile, kAnn + kBob + "carl,C3,C3,subscriber\r\n");
  KeywardRun run(share.front.substr(0, share.front.size() - 1));
  run.TypeKey(kTestAccessKey);
  ASSERT_TRUE(run.Start()) << run.ended.value_or("");
  frmKVTkeyward& w = run.Window();
  ASSERT_EQ(w.TabStrip.TabCount(), 4);
  EXPECT_EQ(w.Label3.Caption(), "Sharing Path = " + share.front.substr(0, share.front.size() - 1));

  // Meanwhile at a station bob sets his first password, and another
  // administrator removes carl.
  TableStation station(share.back, "BACK-PC");
  StationSetsPassword(station, share.back, "bob", "bob's own");
  {
    TableStation other(share.back, "OTHER-PC");
    ASSERT_EQ(TestCntrlHld(other.s(), share.back), TableLock::Held);
    std::vector<UserLine> users = ReadHeldUserTable(other.s(), share.back);
    users.erase(users.begin() + 2);
    RewriteUserTable(other.s(), share.back, users);
  }

  // Here: bob's tab opened and left unchanged, ann made an editor, carl
  // renamed, dora added as a contributor.
  w.TabStrip.UserChooseTab(3);
  EXPECT_EQ(w.UserID.Text(), "bob");
  w.TabStrip.UserChooseTab(2);
  w.Option2.UserClick();
  EXPECT_EQ(w.Option6.Caption(), "is not set");
  EXPECT_FALSE(w.Option5.Enabled());
  w.TabStrip.UserChooseTab(4);
  w.UserID.UserSetValue("carlos");
  EXPECT_EQ(w.TabStrip.TabCaption(4), "carlos");
  w.TabStrip.UserChooseTab(1);
  w.UserID.UserSetValue("dora");
  w.Option3.UserClick();
  w.CmdAddUser.UserClick();
  EXPECT_EQ(w.TabStrip.TabCaption(5), "dora");
  EXPECT_EQ(w.SelectedTab(), 1);
  EXPECT_EQ(w.UserID.Text(), "");
  const std::string annOnce = run.OneTimePasswordShown("ann");
  const std::string doraOnce = run.OneTimePasswordShown("dora");
  ASSERT_FALSE(annOnce.empty());
  ASSERT_FALSE(doraOnce.empty());

  run.answers["Save this data now?"] = ui::MsgResult::Yes;
  EXPECT_FALSE(run.Run([&] { w.CmdDone.UserClick(); }));
  EXPECT_EQ(run.ended, "Done");
  EXPECT_TRUE(run.Told("carl was removed at another computer meanwhile"));

  const std::vector<UserLine> table = TableIn(share.server);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].userId, "ann");
  EXPECT_EQ(table[0].status, "editor");
  EXPECT_EQ(CheckEncrypted(table[0].password, annOnce, "editor"), PasswordCheck::Match);
  EXPECT_TRUE(IsTemporaryPasswordHash(table[0].password));
  EXPECT_EQ(table[1].userId, "bob");
  EXPECT_EQ(CheckEncrypted(table[1].password, "bob's own", "editor"), PasswordCheck::Match);
  EXPECT_EQ(table[2].userId, "dora");
  EXPECT_EQ(table[2].code, "xxxx");
  EXPECT_EQ(table[2].status, "contributor");
  EXPECT_EQ(CheckEncrypted(table[2].password, doraOnce, "contributor"), PasswordCheck::Match);
  // Nothing but the table, its seal and the signing key in the shared
  // folder, nothing copied into the data folder.
  EXPECT_EQ(share.Names(), (std::vector<std::string>{kUserTableFile, kTableSigningKeyFile, kTableSealFile}));
  EXPECT_FALSE(fs::exists(run.DataFolder() / "temp.txt"));
}

TEST(KeywardDone, APasswordSetAtAStationMeanwhileSurvivesOverALocalFolder) {
  AdministratorAndStationsAtOnce(SharedFolder::Local());
}

TEST(KeywardDone, APasswordSetAtAStationMeanwhileSurvivesOverTheNetworkShare) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  AdministratorAndStationsAtOnce(SharedFolder::OnShare(folder));
}

TEST(KeywardDone, NothingIsWrittenWithoutYesAtDone) {
  const struct {
    const char* what;
    const char* button;
    std::optional<ui::MsgResult> answer;
  } cases[] = {
      {"No at the question", "CmdDone", ui::MsgResult::No},
      {"Cancel", "CmdCancel", std::nullopt},
  };
  for (const auto& c : cases) {
    const SharedFolder share = SharedFolder::Local();
    WriteText(share.server / kUserTableFile, kAnn + kBob);
    KeywardRun run(share.server.string());
    run.TypeKey(kTestAccessKey);
    ASSERT_TRUE(run.Start()) << c.what;
    frmKVTkeyward& w = run.Window();
    w.TabStrip.UserChooseTab(3);
    w.Option1.UserClick();
    w.TabStrip.UserChooseTab(1);
    w.UserID.UserSetValue("eve");
    w.CmdAddUser.UserClick();
    if (c.answer) run.answers["Save this data now?"] = *c.answer;
    EXPECT_FALSE(run.Run([&] { w.FindAs<ui::CommandButton>(c.button)->UserClick(); })) << c.what;
    EXPECT_EQ(ReadText(share.server / kUserTableFile), kAnn + kBob) << c.what;
    // Only the first run's signing key, made at the start.
    EXPECT_EQ(share.Names(), (std::vector<std::string>{kUserTableFile, kTableSigningKeyFile})) << c.what;
  }
}

TEST(KeywardDone, WithoutATableDoneMakesTheFirst) {
  const SharedFolder share = SharedFolder::Local();
  KeywardRun run(share.server.string());
  run.TypeKey(kTestAccessKey);
  ASSERT_TRUE(run.Start());
  frmKVTkeyward& w = run.Window();
  EXPECT_EQ(w.TabStrip.TabCount(), 1);
  w.UserID.UserSetValue("ann");
  w.Option1.UserClick();
  run.answers["Save this data now?"] = ui::MsgResult::Yes;
  // Done presses Add User for the text on the New User tab.
  EXPECT_FALSE(run.Run([&] { w.CmdDone.UserClick(); }));
  const std::vector<UserLine> table = TableIn(share.server);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].userId, "ann");
  EXPECT_EQ(table[0].status, "publisher");
  EXPECT_EQ(CheckEncrypted(table[0].password, run.OneTimePasswordShown("ann"), "publisher"), PasswordCheck::Match);
  EXPECT_EQ(share.Names(), (std::vector<std::string>{kUserTableFile, kTableSigningKeyFile, kTableSealFile}));
}

// A disk that refuses every folder's sync after the rename: Done saves,
// ends as saved, and the box before the end says once that the disk did
// not confirm it.
TEST(KeywardDone, ADoneWhoseFolderSyncsFailIsSavedAndToldOnce) {
  const SharedFolder share = SharedFolder::Local();
  KeywardRun run(share.server.string());
  run.TypeKey(kTestAccessKey);
  ASSERT_TRUE(run.Start());
  frmKVTkeyward& w = run.Window();
  w.UserID.UserSetValue("ann");
  w.Option1.UserClick();
  run.answers["Save this data now?"] = ui::MsgResult::Yes;
  struct FailingFolderSyncs {
    FailingFolderSyncs() { fault_points::FailEvery(fault_points::Kind::FolderSync); }
    ~FailingFolderSyncs() { fault_points::Disarm(); }
  } failing;
  EXPECT_FALSE(run.Run([&] { w.CmdDone.UserClick(); }));
  EXPECT_EQ(run.ended, "Done");
  ASSERT_EQ(TableIn(share.server).size(), 1u);
  int told = 0;
  for (const std::string& text : run.told) {
    if (text.find("saved, but the disk did not confirm") == std::string::npos) continue;
    ++told;
    EXPECT_NE(text.find(share.server.string()), std::string::npos) << text;
  }
  EXPECT_EQ(told, 1);
}

TEST(KeywardDone, ARefusedUserIdIsToldAndKeepsItsTab) {
  const SharedFolder share = SharedFolder::Local();
  WriteText(share.server / kUserTableFile, kAnn + kBob);
  KeywardRun run(share.server.string());
  run.TypeKey(kTestAccessKey);
  ASSERT_TRUE(run.Start());
  frmKVTkeyward& w = run.Window();
  w.TabStrip.UserChooseTab(2);
  w.UserID.UserSetValue("ann,editor");
  w.TabStrip.UserChooseTab(3);
  EXPECT_TRUE(run.Told("may not hold a comma"));
  EXPECT_EQ(w.SelectedTab(), 2);
  EXPECT_EQ(w.TabStrip.SelectedIndex(), 2);
  // Still refused when another tab is tried; taken once it is mended.
  w.TabStrip.UserChooseTab(1);
  EXPECT_EQ(w.SelectedTab(), 2);
  w.UserID.UserSetValue("annie");
  w.TabStrip.UserChooseTab(1);
  EXPECT_EQ(w.SelectedTab(), 1);
  EXPECT_EQ(w.TabStrip.TabCaption(2), "annie");
  w.UserID.UserSetValue("BOB");
  w.CmdAddUser.UserClick();
  EXPECT_TRUE(run.Told("There is already a user bob."));
  EXPECT_EQ(w.TabStrip.TabCount(), 3);
}

TEST(KeywardDone, AHoldOfAStationIsWaitedForAtDone) {
  const SharedFolder share = SharedFolder::Local();
  WriteText(share.server / kUserTableFile, kAnn);
  KeywardRun run(share.server.string());
  run.TypeKey(kTestAccessKey);
  ASSERT_TRUE(run.Start());
  // A station logging on holds the table, and gives it back with bob's
  // first password while this program waits.
  TableStation station(share.back, "BACK-PC");
  ASSERT_EQ(TestCntrlHld(station.s(), share.back), TableLock::Held);
  run.onWait = [&] {
    if (!fs::exists(share.server / kUserTableHeld)) return;
    std::vector<UserLine> users = ReadHeldUserTable(station.s(), share.back);
    users.push_back({"bob", "B2", Encrypted("bob's own", "editor", kCheapDigest), "editor"});
    RewriteUserTable(station.s(), share.back, users);
  };
  frmKVTkeyward& w = run.Window();
  w.UserID.UserSetValue("dora");
  w.CmdAddUser.UserClick();
  run.answers["Save this data now?"] = ui::MsgResult::Yes;
  EXPECT_FALSE(run.Run([&] { w.CmdDone.UserClick(); }));
  EXPECT_GE(run.waits, 1);
  const std::vector<UserLine> table = TableIn(share.server);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1].userId, "bob");
  EXPECT_EQ(CheckEncrypted(table[1].password, "bob's own", "editor"), PasswordCheck::Match);
  EXPECT_EQ(table[2].userId, "dora");
}

}  // namespace
}  // namespace kvt::test
