// The user table as a Full Networking start finds it: the back-up taken
// only from a whole table, a parked table switching Full Networking off,
// and a missing one restored, created by the network administration
// program, or left to the network-down window.

#include <gtest/gtest.h>

#include <string>

#include "core/services/MasterLog.h"
#include "platform/sign/ProgramSignature.h"
#include "sharing/housework/UserTableAtStart.h"
#include "tests/sharing/SharingStations.h"

namespace kvt::test {
namespace {

struct TableStart {
  TableStart() {
    st.Join(share.front, false);
    st.t.Write("kvt.dat", st.s().install.fullNetworkingMark + "Synthetic High\r\n");
  }
  std::string Base() { return st.s().BasePath(); }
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
      {"cntrl.csv.FRONTPC.rep", TableAtStart::Found, "old back-up"},
      {"cntrl.tmp", TableAtStart::Found, "old back-up"},
      {"cntrl.nfn", TableAtStart::Parked, "old back-up"},
  };
  for (const auto& row : rows) {
    TableStart t;
    t.st.t.Write(t.Base() + "KvtNet", "old back-up");
    t.st.t.Write(t.share.front + row.file, "table");
    EXPECT_EQ(UserTableAtStart(t.st.s()), row.result) << row.file;
    EXPECT_EQ(t.st.t.Read(t.Base() + "KvtNet"), row.backUp) << row.file;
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
    if (row.signedCopy) t.st.t.Write(keyward + ".tmp.sig", SignBytes("new", keys.secretKey));
    EXPECT_EQ(EndReason([&] { UserTableAtStart(t.st.s()); }), row.end) << row.what;
    const bool started = std::string(row.end) == "network administration program started";
    EXPECT_EQ(t.Shell().started.size(), started ? 1u : 0u) << row.what;
    if (started) {
      EXPECT_EQ(t.Shell().started[0], std::vector<std::string>{(t.st.s().programFolder / "KVTKeyward").string()});
    } else {
      EXPECT_NE(t.Log().find("unable to get to cntrl.csv showing frmNetworkDown"), std::string::npos) << row.what;
    }
    if (row.waitingCopy && !row.signedCopy) EXPECT_FALSE(t.st.t.Exists(keyward)) << "an unsigned copy is never swapped in";
  }
}

TEST(UserTableAtStart, AnUnreachableSharedFolderGoesOnWithoutATable) {
  TableStart t;
  t.st.s().core.sharing.SharingPath = t.share.front + "gone\\";
  EXPECT_EQ(UserTableAtStart(t.st.s()), TableAtStart::Unreachable);
  EXPECT_TRUE(t.Shell().started.empty());
}

}  // namespace
}  // namespace kvt::test
