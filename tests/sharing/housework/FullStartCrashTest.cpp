// A Full Networking start cut short at every write, failing and ending
// the process: the user table's back-up, the log-on's hold of the table,
// its markers, profile and sharing.txt (the restore of a missing table
// has its own sweep). Every file is whole (old or new), and
// the station's next start logs the user on against a whole, free table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sharing/ConnectSharing.h"
#include "sharing/housework/SharingHouseWork.h"
#include "sharing/usertable/UserTable.h"
#include "sharing/windows/frmLogOn.h"
#include "tests/sharing/SharingStations.h"
#include "tests/sharing/usertable/UserTableFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

struct CutStation {
  explicit CutStation(const SharedFolder& share) : share(share) {
    st.t.Write("kvt.dat", st.s().install.fullNetworkingMark + "Synthetic High\r\n");
    st.t.Write("sharing.txt", "edit," + share.front + "\r\n");
    table = UserRow("Bob", "bb12", "lilies", "editor") + "\r\n";
    st.t.Write(st.s().BasePath() + "KvtNet", "old back-up\r\n");
    st.t.Write(share.front + kUserTableFile, table);
    st.t.AttachScreen();
    ConnectSharing(st.s());
    st.t.host().OnModal(frmLogOn::kName, [](ui::Form& f) {
      auto& w = dynamic_cast<frmLogOn&>(f);
      w.UserID.SetText("Bob");
      w.Password1.SetText("lilies");
      w.SelectRole(StationRole::Editor);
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

void CutFullStarts(Cut cut) {
  bool reached = true;
  for (std::uint64_t n = 1; reached; ++n) {
    CutStation c(SharedFolder::Local());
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
                sharing == (std::vector<std::string>{"Edit", folder}))
        << what << ": sharing.txt torn";
    c.StartAgain();
    EXPECT_EQ(c.st.s().core.sharing.NetUserStatus, "Edit") << what;
    EXPECT_EQ(c.Table(kUserTableFile), c.table) << what;
    EXPECT_EQ(c.Table(kUserTableHeld), "") << what;
    EXPECT_TRUE(c.st.t.Exists(c.share.front + "Bob.act")) << what;
    EXPECT_EQ(c.st.t.Read(c.st.s().BasePath() + "KvtNet"), c.table) << what;
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(FullStartCuts, AFullStartFailingAnywhereLogsOnAtTheNextStart) { CutFullStarts(Cut::Fails); }
TEST(FullStartCuts, AFullStartEndingAnywhereLogsOnAtTheNextStart) { CutFullStarts(Cut::Ends); }

}  // namespace
}  // namespace kvt::test
