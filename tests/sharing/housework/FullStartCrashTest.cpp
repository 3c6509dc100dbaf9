// A Full Networking start cut short at every write, failing and ending
// the process: the user table's back-up, the log-on's hold of the table,
// the Publisher seat's claim lock, its markers, profile and sharing.txt (the restore of a missing table
// has its own sweep). Every file is whole (old or new), and
// the station's next start logs the user on against a whole, free table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/usertable/UserTable.h"
#include "sharing/ConnectSharing.h"
#include "sharing/housework/SharingHouseWork.h"
#include "sharing/windows/frmLogOn.h"
#include "tests/support/UserTableFixture.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

// Bob logs on as Editor, or as Publisher (his seat claimed under the
// claim lock, which a cut may leave behind).
struct CutStation {
  CutStation(const SharedFolder& folder, StationRole role) : share(folder) {
    st.t.Write("kvt.dat", st.s().install.fullNetworkingMark + "Synthetic High\r\n");
    st.t.Write("sharing.txt", "edit," + share.front + "\r\n");
    const bool publisher = role == StationRole::Publisher;
    table = UserRow("Bob", "bb12", "lilies", publisher ? "publisher" : "editor") + "\r\n";
    st.t.Write(st.s().BasePath() + "KvtNet", "old back-up\r\n");
    st.t.Write(share.front + kUserTableFile, table);
    SignUserTable(st.s(), share.front);
    st.t.AttachScreen();
    ConnectSharing(st.s());
    st.t.host().OnModal(frmLogOn::kName, [role](ui::Form& f) {
      auto& w = dynamic_cast<frmLogOn&>(f);
      w.UserID.SetText("Bob");
      w.Password1.SetText("lilies");
      w.SelectRole(role);
      w.cmdLogOn.UserClick();
    });
    st.t.host().OnModal("frmCopyDataFiles", st.t.host().TimersCloseIt());
    st.t.host().OnModal("frmQuicky", [](ui::Form& f) { f.Unload(); });
  }
  ~CutStation() { st.s().forms->DestroyAll(); }
  // The next start, on what the cut left.
  void StartAgain() {
    st.s().forms->DestroyAll();
    const std::string host = st.s().core.sharing.HostName;
    st.s().core.sharing = SharingValues{};
    st.s().core.sharing.HostName = host;
    SharingHouseWork(st.s());
  }
  std::string Table(const char* name) {
    const std::string path = share.front + name;
    return st.t.Exists(path) ? st.t.Read(path) : "";
  }

  SharedFolder share;
  Station st{"OFFICEPC"};
  std::string table;
};

void CutFullStarts(Cut cut, StationRole role, const SweepPart& part) {
  const bool publisher = role == StationRole::Publisher;
  const std::string word = publisher ? "Publish" : "Edit";
  bool reached = true;
  for (std::uint64_t n = part.First(); reached; n += part.Step()) {
    CutStation c(SharedFolder::Local(), role);
    reached = CutAt(cut, n, [&] { SharingHouseWork(c.st.s()); });
    const std::string what = CutText(cut, n);
    for (const char* name : {kUserTableFile, kUserTableHeld}) {
      const std::string held = c.Table(name);
      EXPECT_TRUE(held.empty() || held == c.table) << what << ": " << name << " torn: " << held;
    }
    const std::string backUp = c.st.t.Read(c.st.s().BasePath() + "KvtNet");
    EXPECT_TRUE(backUp == c.table || backUp == "old back-up\r\n") << what << ": " << backUp;
    const std::vector<std::string> sharing = c.st.t.Lines("sharing.txt");
    const std::string folder = c.share.front.substr(0, c.share.front.size() - 1);
    EXPECT_TRUE(sharing == std::vector<std::string>{"edit," + c.share.front} ||
                sharing == (std::vector<std::string>{word, folder}))
        << what << ": sharing.txt torn";
    if (publisher && c.st.t.Exists(c.share.front + "Bob.pub")) {
      EXPECT_EQ(c.Table("Bob.pub"), "OFFICEPC\r\n") << what << ": the seat torn";
    }
    c.StartAgain();
    EXPECT_EQ(c.st.s().core.sharing.NetUserStatus, word) << what;
    EXPECT_EQ(c.Table(kUserTableFile), c.table) << what;
    EXPECT_EQ(c.Table(kUserTableHeld), "") << what;
    EXPECT_TRUE(c.st.t.Exists(c.share.front + (publisher ? "Bob.pub" : "Bob.act"))) << what;
    EXPECT_FALSE(c.st.t.Exists(c.share.front + (publisher ? "Bob.act" : "Bob.pub"))) << what;
    EXPECT_EQ(c.st.t.Read(c.st.s().BasePath() + "KvtNet"), c.table) << what;
    for (const std::string& name : c.share.Names()) {
      EXPECT_FALSE(name.starts_with("pubseat.")) << what << ": " << name << " left after the next claim";
    }
    if (::testing::Test::HasFailure()) return;
  }
}

// Each sweep in parts, so gtest's shards spread them.
class FullStartCuts : public ::testing::TestWithParam<SweepPart> {};

TEST_P(FullStartCuts, AFullStartFailingAnywhereLogsOnAtTheNextStart) {
  CutFullStarts(Cut::Fails, StationRole::Editor, GetParam());
}
TEST_P(FullStartCuts, AFullStartEndingAnywhereLogsOnAtTheNextStart) {
  CutFullStarts(Cut::Ends, StationRole::Editor, GetParam());
}
TEST_P(FullStartCuts, APublishersStartFailingAnywhereTakesTheSeatAtTheNextStart) {
  CutFullStarts(Cut::Fails, StationRole::Publisher, GetParam());
}
TEST_P(FullStartCuts, APublishersStartEndingAnywhereTakesTheSeatAtTheNextStart) {
  CutFullStarts(Cut::Ends, StationRole::Publisher, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sweep, FullStartCuts, SweepParts(5), SweepPartName);

}  // namespace
}  // namespace kvt::test
