// The user table as a Full Networking start finds it: the back-up taken
// only from a whole table, a parked table switching Full Networking off,
// and a missing one restored, created by the network administration
// program, or left to the network-down window.

#include <gtest/gtest.h>

#include <string>

#include "core/services/MasterLog.h"
#include "platform/sign/ProgramSignature.h"
#include "sharing/housework/UserTableAtStart.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// A station already joined to a shared folder, built afresh by each test and each table row. The
// share is declared before the station, so it exists when the constructor body joins them and is
// destroyed after the station.
struct TableStart {
  TableStart() {
    st.Join(share.front, false);
    // The mark has to open the file: the tests judge whether Full Networking is still on by what
    // kvt.dat begins with.
    st.t.Write("kvt.dat", st.s().install.fullNetworkingMark + "Synthetic High\r\n");
  }
  std::string Base() { return st.s().BasePath(); }
  // A log not yet written reads as empty text, so a search in it fails with a message instead of
  // reading a file that is not there.
  std::string Log() { return st.t.Exists(MasterLogPath(st.s())) ? st.t.Read(MasterLogPath(st.s())) : ""; }
  RecordingShell& Shell() { return dynamic_cast<RecordingShell&>(*st.s().shell); }
  SharedFolder share = SharedFolder::Local();
  Station st{"FRONTPC"};
};

TEST(UserTableAtStart, APresentTableIsBackedUpOnlyWhenWhole) {
  const struct {
    const char* file;
    TableAtStart result;
    const char* backUp;  // KvtNet afterwards
  } rows[] = {
      {"cntrl.csv", TableAtStart::Found, "table"},
      {"cntrl.hld", TableAtStart::Found, "table"},
      {"cntrl.csv.BACKPC.rep", TableAtStart::Restored, "old back-up"},
      {"cntrl.tmp", TableAtStart::Found, "old back-up"},
      {"cntrl.nfn", TableAtStart::Parked, "old back-up"},
  };
  // The planted file always holds "table" and KvtNet starts as "old back-up", so KvtNet's text
  // afterwards tells whether a copy was made. cntrl.tmp is Found yet leaves the old back-up
  // standing, which shows that being found is not enough to be copied.
  for (const auto& row : rows) {
    TableStart t;
    t.st.t.Write(t.Base() + "KvtNet", "old back-up");
    t.st.t.Write(t.share.front + row.file, "table");
    EXPECT_EQ(UserTableAtStart(t.st.s()), row.result) << row.file;
    EXPECT_EQ(t.st.t.Read(t.Base() + "KvtNet"), row.backUp) << row.file;
    // Searching backwards from position 0 can match only at position 0, so this is a test of how
    // the file begins; a mark further in counts as gone.
    const bool markKept = t.st.t.Read("kvt.dat").rfind(t.st.s().install.fullNetworkingMark, 0) == 0;
    EXPECT_EQ(markKept, row.result != TableAtStart::Parked) << row.file;
  }
}

TEST(UserTableAtStart, AMissingTableIsRestoredFromTheBackUp) {
  TableStart t;
  t.st.t.Write(t.Base() + "KvtNet", "backed up\r\n");
  EXPECT_EQ(UserTableAtStart(t.st.s()), TableAtStart::Restored);
  EXPECT_EQ(t.st.t.Read(t.share.front + "cntrl.csv"), "backed up\r\n");
  EXPECT_NE(t.Log().find("Net control file restored"), std::string::npos) << t.Log();
  // The first call answers Restored even though the table is in place by its end; only a second
  // call answers Found.
  EXPECT_EQ(UserTableAtStart(t.st.s()), TableAtStart::Found) << "the next test finds it";
}

TEST(UserTableAtStart, WithoutATableTheAdministrationProgramIsStartedByPathOnlyWhenThere) {
  const struct {
    const char* what;
    bool installed, waitingCopy, signedCopy;
    const char* end;
  } rows[] = {
      {"installed", true, false, false, "network administration program started"},
      {"a signed new copy", false, true, true, "network administration program started"},
      {"an unsigned new copy", false, true, false, "network down: no screen"},
      {"none", false, false, false, "network down: no screen"},
  };
  for (const auto& row : rows) {
    TableStart t;
    const SigningKeys keys = MakeSigningKeys();
    t.st.t.Write(t.Base() + "programs.key", keys.publicKey);
    const std::string keyward = t.Base() + "KVTKeyward";
    if (row.installed) t.st.t.Write(keyward, "installed");
    if (row.waitingCopy) t.st.t.Write(keyward + ".tmp", "new");
    // The signature covers the same bytes, "new", that went into the .tmp file, made with the
    // secret half of the key pair whose public half is in programs.key. Changing one text without
    // the other turns this row into an unsigned copy.
    if (row.signedCopy) t.st.t.Write(keyward + ".tmp.sig", SignBytes("new", keys.secretKey));
    EXPECT_EQ(EndReason([&] { UserTableAtStart(t.st.s()); }), row.end) << row.what;
    const bool started = std::string(row.end) == "network administration program started";
    EXPECT_EQ(t.Shell().started.size(), started ? 1u : 0u) << row.what;
    if (started) {
      // The whole command is compared, so it must be the full path in the program folder and
      // nothing else: a bare name or an added argument fails here.
      EXPECT_EQ(t.Shell().started[0], std::vector<std::string>{(t.st.s().programFolder / "KVTKeyward").string()});
    } else {
      EXPECT_NE(t.Log().find("unable to get to cntrl.csv showing frmNetworkDown"), std::string::npos) << row.what;
    }
    // In this row nothing was installed, so KVTKeyward could exist only if the waiting copy had
    // been moved into its place.
    if (row.waitingCopy && !row.signedCopy) {
      EXPECT_FALSE(t.st.t.Exists(keyward)) << "an unsigned copy is never swapped in";
    }
  }
}

TEST(UserTableAtStart, AnUnreachableSharedFolderGoesOnWithoutATable) {
  TableStart t;
  // The folder "gone" is never made. Unlike a reachable folder with no table, which ends the
  // program, this call must return.
  t.st.s().core.sharing.SetSharedFolder(t.share.front + "gone\\");
  EXPECT_EQ(UserTableAtStart(t.st.s()), TableAtStart::Unreachable);
  EXPECT_TRUE(t.Shell().started.empty());
}

// The back-up refreshed and the table restored, each cut short at every
// write: the back-up holds the old table or the new, and the next start
// finds a whole table.
void CutTableStarts(Cut cut) {
  for (const bool restoring : {false, true}) {
    bool reached = true;
    // The cut moves one write further on each pass until CutAt answers that it was not reached.
    // With three writes, n = 1, 2 and 3 are cut and n = 4 runs whole, and that last pass is
    // checked like the others.
    for (std::uint64_t n = 1; reached; ++n) {
      TableStart t;
      t.st.t.Write(t.Base() + "KvtNet", "old\r\n");
      // When restoring, the back-up's "old" is the only table there is; when backing up, "new" in
      // the share is due to replace it.
      if (!restoring) t.st.t.Write(t.share.front + "cntrl.csv", "new\r\n");
      reached = CutAt(cut, n, [&] { UserTableAtStart(t.st.s()); });
      const std::string what = CutText(cut, n) + (restoring ? " restoring" : " backing up");
      const std::string backUp = t.st.t.Read(t.Base() + "KvtNet");
      EXPECT_TRUE(backUp == "old\r\n" || backUp == "new\r\n") << what << ": " << backUp;
      TableAtStart next = UserTableAtStart(t.st.s());
      // A cut restore may leave the work to the next start, which then answers Restored; one more
      // start must find the table. Any other answer fails at once.
      if (next == TableAtStart::Restored) next = UserTableAtStart(t.st.s());
      EXPECT_EQ(next, TableAtStart::Found) << what;
      EXPECT_EQ(t.st.t.Read(t.share.front + "cntrl.csv"), restoring ? "old\r\n" : "new\r\n") << what;
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(UserTableAtStart, ATableStartFailingAnywhereLeavesWholeTables) { CutTableStarts(Cut::Fails); }
TEST(UserTableAtStart, ATableStartEndingAnywhereLeavesWholeTables) { CutTableStarts(Cut::Ends); }

}  // namespace
}  // namespace kvt::test
