// The writers of KVTKeyward cut short at every write, sync, rename and
// removal, failing or ending the process: the next start of the program
// finds the user table as it was or as "Done" left it, whole, and the
// access key setting as typed or as its digest, the key opening either.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyward/AccessKey.h"
#include "keyward/SharedTable.h"
#include "platform/fs/FileSystem.h"
#include "state/InstallSettings.h"
#include "tests/keyward/KeywardRun.h"
#include "tests/sharing/SharingStations.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

namespace fs = std::filesystem;

const std::string kBefore = "ann,A1,$a2id$1$8$annsalt$annhash,publisher\r\nbob,B2,B2,editor\r\n";

std::vector<std::string> UserIds(const UserRows& rows) {
  std::vector<std::string> ids;
  for (const TableRow& row : rows.rows) ids.push_back(row.line.userId);
  return ids;
}

void EmptyFolder(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

TEST(KeywardCrash, DoneCutShortLeavesTheOldTableOrTheNewForTheNextStart) {
  const std::vector<std::string> before = {"ann", "bob"}, after = {"ann", "bob", "dora"};
  for (const Cut cut : {Cut::Fails, Cut::Ends}) {
    const SharedFolder share = SharedFolder::Local();
    WriteText(share.server / kUserTableFile, kBefore);
    KeywardRun admin(share.server.string());
    admin.TypeKey(kTestAccessKey);
    ASSERT_TRUE(admin.Start());
    frmKVTkeyward& w = admin.Window();
    w.UserID.UserSetValue("dora");
    w.CmdAddUser.UserClick();
    bool sawNew = false;
    for (std::uint64_t n = 1;; ++n) {
      EmptyFolder(share.server);
      WriteText(share.server / kUserTableFile, kBefore);
      const bool cutShort = CutAt(cut, n, [&] { SaveSharedTable(admin.session->Table(), admin.session->rows); });

      KeywardRun next(share.server.string());
      next.TypeKey(kTestAccessKey);
      ASSERT_TRUE(next.Start()) << CutText(cut, n);
      const std::vector<std::string> ids = UserIds(next.session->rows);
      EXPECT_TRUE(ids == before || ids == after) << CutText(cut, n);
      sawNew = sawNew || ids == after;
      if (ids == before) EXPECT_EQ(next.session->rows.rows[0].line.password, "$a2id$1$8$annsalt$annhash") << CutText(cut, n);
      // The next start gives the table back for the stations.
      EXPECT_TRUE(fs::exists(share.server / kUserTableFile)) << CutText(cut, n);
      EXPECT_FALSE(fs::exists(share.server / kUserTableHeld)) << CutText(cut, n);
      if (!cutShort) {
        EXPECT_EQ(ids, after);
        break;
      }
    }
    EXPECT_TRUE(sawNew);
  }
}

TEST(KeywardCrash, TheKeysDigestCutShortLeavesAKeyThatStillOpens) {
  for (const Cut cut : {Cut::Fails, Cut::Ends}) {
    KeywardRun run("");
    const fs::path ini = run.ProgramFolder() / kInstallSettingsFile;
    const std::string plain = ReadText(ini);
    FileSystem files({});
    for (std::uint64_t n = 1;; ++n) {
      WriteText(ini, plain);
      const bool cutShort = CutAt(cut, n, [&] {
        StoreAccessKeyDigest(files, ini.string(), kTestAccessKey);
      });
      const InstallSettings settings = LoadInstallSettings(ini, run.root);
      EXPECT_EQ(CheckAccessKey(settings.adminAccessKey, kTestAccessKey), KeyCheck::Right) << CutText(cut, n);
      EXPECT_EQ(settings.supportPhone, "(555) 010-0199") << CutText(cut, n);
      if (!cutShort) {
        EXPECT_FALSE(AccessKeyKeptPlain(settings.adminAccessKey));
        break;
      }
    }
  }
}

}  // namespace
}  // namespace kvt::test
