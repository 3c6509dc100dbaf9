// "Done" signs the user table so that a station logs on only the lines
// the administrator set: a first run makes the key pair, the table it
// saves verifies at a station, a further computer gets the public key
// from the shared signing key, and a line another computer added stays
// unsigned until the administrator sets it here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/usertable/SealNumber.h"
#include "core/usertable/TableSeal.h"
#include "platform/sign/PasswordHash.h"
#include "platform/sign/ProgramSignature.h"
#include "sharing/logon/LogOn.h"
#include "tests/support/UserTableFixture.h"
#include "tests/keyward/KeywardRun.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

const std::string kSignedAnn = "ann,A1,$a2id$1$8$annsalt$annhash,publisher\r\n";
const std::string kSignedBob = "bob,B2,B2,editor\r\n";

// The seal as a station with this program folder's users.key reads it.
TableSeal SealSeenBy(const KeywardRun& run, const SharedFolder& share) {
  const FileSystem files({{'c', "/"}});
  return ReadTableSealWithKey(files, share.server.string(), ReadText(run.ProgramFolder() / kTableKeyFile));
}

std::vector<UserLine> TableOf(const SharedFolder& share) {
  const FileSystem files({{'c', "/"}});
  return ParseUserTable(ReadLines(files, (share.server / kUserTableFile).string()));
}

// One run of the program: started, `edit` done in its window, saved.
void SaveOnce(KeywardRun& run, const std::function<void(frmKVTkeyward&)>& edit) {
  run.TypeKey(kTestAccessKey);
  ASSERT_TRUE(run.Start()) << run.ended.value_or("");
  edit(run.Window());
  run.answers["Save this data now?"] = ui::MsgResult::Yes;
  EXPECT_FALSE(run.Run([&] { run.Window().CmdDone.UserClick(); }));
  EXPECT_EQ(run.ended, "Done");
}

TEST(KeywardSeal, TheFirstRunMakesTheKeysAndDoneSignsATableAStationVerifies) {
  const SharedFolder share = SharedFolder::Local();
  WriteText(share.server / kUserTableFile, kSignedAnn + kSignedBob);
  KeywardRun run(share.server.string());
  SaveOnce(run, [](frmKVTkeyward& w) {
    w.UserID.UserSetValue("dora");
    w.Option3.UserClick();
    w.CmdAddUser.UserClick();
  });
  EXPECT_TRUE(run.Told("A new key pair for signing the user table was made"));
  EXPECT_TRUE(run.Told("The user table is not signed yet"));
  EXPECT_EQ(share.Names(), (std::vector<std::string>{kUserTableFile, kTableSigningKeyFile, kTableSealFile}));
  const std::string key = ReadText(run.ProgramFolder() / kTableKeyFile);
  ASSERT_EQ(key.size(), 32u);
  EXPECT_EQ(ReadText(share.server / kTableSigningKeyFile).find(key), std::string::npos) << "no key in the clear";

  const TableSeal seal = SealSeenBy(run, share);
  ASSERT_EQ(seal.state, SealState::Good);
  const std::vector<UserLine> table = TableOf(share);
  ASSERT_EQ(table.size(), 3u);
  for (const UserLine& line : table) EXPECT_EQ(CoverOf(seal.lines, line), LineCover::Covered) << line.userId;
  EXPECT_EQ(seal.lines.size(), 3u) << "the seal of the old lines is gone with the save";

  // A station with the public key logs dora on with her one-time password
  // and has her choose her own.
  TableStation station(share.back, "BACK-PC");
  station.t.Write(station.s().BasePath() + kTableKeyFile, key);
  LogOnEntry entry{"dora", run.OneTimePasswordShown("dora")};
  EXPECT_EQ(LogOn(station.s(), entry).end, LogOnEnd::SetPassword);

  // A second computer's first run opens the shared key and installs its
  // public half there; nothing asks for a new pair.
  KeywardRun other(share.server.string());
  SaveOnce(other, [](frmKVTkeyward&) {});
  EXPECT_TRUE(other.Told("The key that checks the user table was installed beside this program"));
  EXPECT_FALSE(other.Told("Make a new key pair?"));
  EXPECT_EQ(ReadText(other.ProgramFolder() / kTableKeyFile), key);
  EXPECT_EQ(SealSeenBy(other, share).state, SealState::Good);
}

TEST(KeywardSeal, ALineAddedAtAStationStaysUnsignedUntilItsStatusIsChosenHere) {
  const SharedFolder share = SharedFolder::Local();
  WriteText(share.server / kUserTableFile, kSignedAnn + kSignedBob);
  KeywardRun first(share.server.string());
  SaveOnce(first, [](frmKVTkeyward&) {});
  // A station that can write the share adds a Publisher and raises bob.
  std::string text = ReadText(share.server / kUserTableFile);
  text.replace(text.find("editor"), 6, "publisher");
  WriteText(share.server / kUserTableFile, text + "mal,m1,m1,publisher\r\n");

  KeywardRun second(share.server.string());
  SaveOnce(second, [](frmKVTkeyward&) {});
  EXPECT_TRUE(second.Told("outside this program, so no station logs them on:\r\nbob (publisher)\r\nmal (publisher)"));
  EXPECT_TRUE(second.Told("mal was added, or its status changed, at another computer; it stays unsigned."));
  TableSeal seal = SealSeenBy(second, share);
  std::vector<UserLine> table = TableOf(share);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(CoverOf(seal.lines, table[0]), LineCover::Covered);
  EXPECT_EQ(CoverOf(seal.lines, table[1]), LineCover::StatusNotSealed);
  EXPECT_EQ(CoverOf(seal.lines, table[2]), LineCover::UserNotSealed);

  KeywardRun third(share.server.string());
  SaveOnce(third, [](frmKVTkeyward& w) {
    w.TabStrip.UserChooseTab(4);
    w.Option4.UserClick();
    w.TabStrip.UserChooseTab(1);
  });
  seal = SealSeenBy(third, share);
  table = TableOf(share);
  EXPECT_EQ(table[2].status, "subscriber");
  EXPECT_EQ(CoverOf(seal.lines, table[2]), LineCover::Covered) << "its one-time password pending";
  EXPECT_EQ(CoverOf(seal.lines, table[1]), LineCover::StatusNotSealed);
}

TEST(KeywardSeal, EachDoneSignsAHigherNumberThanTheSealAndThisComputerHaveSeen) {
  const SharedFolder share = SharedFolder::Local();
  WriteText(share.server / kUserTableFile, kSignedAnn + kSignedBob);
  KeywardRun first(share.server.string());
  SaveOnce(first, [](frmKVTkeyward&) {});
  const TableSeal once = SealSeenBy(first, share);
  ASSERT_EQ(once.state, SealState::Good);
  EXPECT_GT(once.stamp.number, 0u);
  EXPECT_EQ(once.stamp.signedOn.size(), 19u) << once.stamp.signedOn;

  KeywardRun second(share.server.string());
  SaveOnce(second, [](frmKVTkeyward&) {});
  const TableSeal twice = SealSeenBy(second, share);
  EXPECT_GT(twice.stamp.number, once.stamp.number) << "above the seal's own, on another computer";

  // The seal replaced by one this key cannot read: the number goes on
  // above what this computer's stations have verified.
  const std::string key = ReadText(first.ProgramFolder() / kTableKeyFile);
  KeywardRun third(share.server.string());
  WriteText(third.ProgramFolder() / kSealSeenFile, "40,2021-09-01 08:00:00," + Base64Text(key) + "\r\n");
  WriteText(share.server / kTableSealFile, "planted\r\n");
  SaveOnce(third, [](frmKVTkeyward&) {});
  EXPECT_GT(SealSeenBy(third, share).stamp.number, 40u);
}

TEST(KeywardSeal, ASigningKeyThatDoesNotOpenIsReplacedOnlyWhenTheAdministratorSaysSo) {
  const SharedFolder share = SharedFolder::Local();
  WriteText(share.server / kUserTableFile, kSignedAnn);
  KeywardRun first(share.server.string());
  SaveOnce(first, [](frmKVTkeyward&) {});
  const std::string sealedKey = ReadText(share.server / kTableSigningKeyFile);
  for (const ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Yes}) {
    KeywardRun other(share.server.string(), "An0ther-Key");
    other.answers["does not open with this access key"] = answer;
    other.TypeKey("An0ther-Key");
    if (answer == ui::MsgResult::No) {
      EXPECT_FALSE(other.Start());
      EXPECT_EQ(other.ended, "no signing key");
      EXPECT_EQ(ReadText(share.server / kTableSigningKeyFile), sealedKey);
      continue;
    }
    ASSERT_TRUE(other.Start());
    EXPECT_NE(ReadText(share.server / kTableSigningKeyFile), sealedKey);
    EXPECT_NE(ReadText(other.ProgramFolder() / kTableKeyFile), ReadText(first.ProgramFolder() / kTableKeyFile));
  }
}

}  // namespace
}  // namespace kvt::test
