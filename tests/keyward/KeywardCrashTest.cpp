// The writers of KVTKeyward cut short at every write, sync, rename and
// removal, failing or ending the process: the next start of the program
// finds the user table as it was or as "Done" left it, whole, and the
// access key setting as typed or as its digest, the key opening either;
// the table's seal signs every line of the table found, and a first key
// pair cut short is finished, never asked for again.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/usertable/TableSeal.h"
#include "keyward/AccessKey.h"
#include "keyward/SharedTable.h"
#include "keyward/SigningKey.h"
#include "platform/fs/FileSystem.h"
#include "platform/sign/ProgramSignature.h"
#include "state/InstallSettings.h"
#include "tests/keyward/KeywardRun.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

// Repeats one writer with the cut moved on by a step each round, n counting from 1, until a round
// runs through uncut. Every round first puts the files back as they were, lets CutAt run the
// writer, then opens the result with no cut, as the next start would. Both kinds of cut go through
// the same rounds, and CutText names the round in a failure. The table below is the starting point
// for the save test; ann's digest in it shows later whether an old line came through unchanged.
const std::string kBefore = "ann,A1,$a2id$1$8$annsalt$annhash,publisher\r\nbob,B2,B2,editor\r\n";

// The ids keep the table's order, so comparing them also catches lines that changed places.
std::vector<std::string> UserIds(const UserRows& rows) {
  std::vector<std::string> ids;
  for (const TableRow& row : rows.rows) ids.push_back(row.line.userId);
  return ids;
}

void EmptyFolder(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = ReadText(entry.path());
  return files;
}

// The folder is emptied first, since a cut save can leave files behind that the saved set does not
// have and that would spoil the next round. The bytes are written unchanged, which the seal
// depends on.
void PutFiles(const fs::path& folder, const std::map<std::string, std::string>& files) {
  EmptyFolder(folder);
  for (const auto& [name, bytes] : files) WriteText(folder / name, bytes);
}

TEST(KeywardCrash, DoneCutShortLeavesTheOldTableOrTheNewSignedForTheNextStart) {
  const std::vector<std::string> before = {"ann", "bob"}, after = {"ann", "bob", "dora"};
  for (const Cut cut : {Cut::Fails, Cut::Ends}) {
    const SharedFolder share = SharedFolder::Local();
    WriteText(share.server / kUserTableFile, kBefore);
    {
      // The table signed once, as the stations use it.
      KeywardRun first(share.server.string());
      first.TypeKey(kTestAccessKey);
      ASSERT_TRUE(first.Start());
      first.answers["Save this data now?"] = ui::MsgResult::Yes;
      first.Run([&] { first.Window().CmdDone.UserClick(); });
    }
    // Taken after the first Done, so it holds the signing key and the seal besides the table, and
    // each round starts from a signed state.
    const std::map<std::string, std::string> signedBefore = FilesOf(share.server);
    KeywardRun admin(share.server.string());
    admin.TypeKey(kTestAccessKey);
    ASSERT_TRUE(admin.Start());
    frmKVTkeyward& w = admin.Window();
    w.UserID.UserSetValue("dora");
    // This puts dora into the session's rows only; the shared folder stays as it was until the
    // save.
    w.CmdAddUser.UserClick();
    // The signing key file is put back in each round, so this one public key has to verify the
    // seal in all of them.
    const std::string publicKey = PublicKeyOf(admin.session->signingKey);
    bool sawNew = false;
    for (std::uint64_t n = 1;; ++n) {
      PutFiles(share.server, signedBefore);
      // The save is called directly and not through CmdDone, because Done ends the program and
      // this session has to save again in the next round.
      const bool cutShort = CutAt(cut, n, [&] { SaveSharedTable(admin.session->Table(), admin.session->rows); });

      KeywardRun next(share.server.string());
      next.TypeKey(kTestAccessKey);
      ASSERT_TRUE(next.Start()) << CutText(cut, n);
      const std::vector<std::string> ids = UserIds(next.session->rows);
      // Only the two whole tables pass: ann and bob, or ann, bob and dora. A lost line or a
      // doubled one matches neither.
      EXPECT_TRUE(ids == before || ids == after) << CutText(cut, n);
      sawNew = sawNew || ids == after;
      if (ids == before) {
        EXPECT_EQ(next.session->rows.rows[0].line.password, "$a2id$1$8$annsalt$annhash") << CutText(cut, n);
      }
      // The next start gives the table back for the stations, and a
      // station finds every line of it signed.
      EXPECT_TRUE(fs::exists(share.server / kUserTableFile)) << CutText(cut, n);
      EXPECT_FALSE(fs::exists(share.server / kUserTableHeld)) << CutText(cut, n);
      const FileSystem files({{'c', "/"}});
      const TableSeal seal = ReadTableSealWithKey(files, share.server.string(), publicKey);
      ASSERT_EQ(seal.state, SealState::Good) << CutText(cut, n);
      for (const TableRow& row : next.session->rows.rows) {
        EXPECT_EQ(CoverOf(seal.lines, row.line), LineCover::Covered) << row.line.userId << " " << CutText(cut, n);
      }
      // Nothing was cut, so the old table is no longer accepted. Three sealed lines, one for each
      // user, show that the seal covers the added user and holds no extra line.
      if (!cutShort) {
        EXPECT_EQ(ids, after);
        EXPECT_EQ(seal.lines.size(), 3u);
        break;
      }
    }
    EXPECT_TRUE(sawNew);
  }
}

TEST(KeywardCrash, TheFirstKeyPairCutShortIsFinishedByTheNextStart) {
  for (const Cut cut : {Cut::Fails, Cut::Ends}) {
    const SharedFolder share = SharedFolder::Local();
    KeywardRun run(share.server.string());
    FileSystem files({{'c', "/"}});
    const SigningKeyPlaces places{files, share.server.string(), (run.ProgramFolder() / kTableKeyFile).string(),
                                  kCheapKeySeal};
    // Being asked at all is the failure, and the answer false declines the new pair. Rounds count
    // from 1, so the 0 in the text stands for no particular round.
    const auto noNewPair = [&](const std::string& question) -> bool {
      ADD_FAILURE() << CutText(cut, 0) << ": asked " << question;
      return false;
    };
    for (std::uint64_t n = 1;; ++n) {
      // The pair leaves files in both the shared folder and the program folder. Both have to be
      // cleared, or the next round would find an earlier key and not be a first start.
      EmptyFolder(share.server);
      fs::remove(run.ProgramFolder() / kTableKeyFile);
      const bool cutShort = CutAt(cut, n, [&] { OpenSigningKey(places, kTestAccessKey, noNewPair); });
      const SigningKey key = OpenSigningKey(places, kTestAccessKey, noNewPair);
      ASSERT_TRUE(key.secretKey) << CutText(cut, n);
      // The public key kept in the program folder has to belong to the secret key just opened;
      // halves of two different pairs would fail here.
      EXPECT_EQ(ReadText(run.ProgramFolder() / kTableKeyFile), PublicKeyOf(*key.secretKey)) << CutText(cut, n);
      if (!cutShort) break;
    }
  }
}

TEST(KeywardCrash, TheKeysDigestCutShortLeavesAKeyThatStillOpens) {
  for (const Cut cut : {Cut::Fails, Cut::Ends}) {
    KeywardRun run("");
    const fs::path ini = run.ProgramFolder() / kInstallSettingsFile;
    const std::string plain = ReadText(ini);
    FileSystem files({});
    for (std::uint64_t n = 1;; ++n) {
      // The typed key is put back each round; otherwise a digest stored by an earlier round would
      // leave nothing to replace.
      WriteText(ini, plain);
      const bool cutShort = CutAt(cut, n, [&] {
        StoreAccessKeyDigest(files, ini.string(), kTestAccessKey);
      });
      const InstallSettings settings = LoadInstallSettings(ini, run.root);
      // CheckAccessKey takes the setting in either form, so a cut round may leave the typed key or
      // its digest, but not a broken value.
      EXPECT_EQ(CheckAccessKey(settings.adminAccessKey, kTestAccessKey), KeyCheck::Right) << CutText(cut, n);
      EXPECT_EQ(settings.supportPhone, "(555) 010-0199") << CutText(cut, n);
      if (!cutShort) {
        // Only the uncut round has to have stored the digest; a cut one may still hold the key as
        // typed.
        EXPECT_FALSE(AccessKeyKeptPlain(settings.adminAccessKey));
        break;
      }
    }
  }
}

}  // namespace
}  // namespace kvt::test
