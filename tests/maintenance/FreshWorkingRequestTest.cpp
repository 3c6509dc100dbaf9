// Refresh Working Directory: what it leaves for the next start, from the
// real window, and cut at every fault point never a marker without the
// files the fresh start reads beside it.

#include <gtest/gtest.h>

#include "core/services/MasterLog.h"
#include "maintenance/repairs/FreshWorkingRequest.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/maintenance/UtilitiesFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

TEST_F(UtilitiesTest, RefreshWorkingDirectoryLeavesTheMarkerAndItsFilesAndEnds) {
  Put("sharing.txt", "c:\\shared\\\r\n");
  Put("myID.txt", "Pat\r\n");
  Put(s().BasePath() + "sharing.txt", "c:\\old\\\r\n");
  Put("maindata.dat", RecordBytes({Student("Abel Ann"), Marker()}));
  Put("extend.dat", ExtensionHeaderBytes(1));
  ts.OpenDataFiles();
  frmUtilities& w = Open();
  w.cmdDR.UserClick();
  ASSERT_TRUE(w.cmdRefreshWorkingDirectory.Visible());
  host.AnswerMessage(ui::MsgResult::OK, "Now please relaunch KVT");
  EXPECT_TRUE(EndReason([&] { w.cmdRefreshWorkingDirectory.UserClick(); }));
  EXPECT_TRUE(ts.Exists(s().BasePath() + "FreshWorking"));
  EXPECT_EQ(ts.Read(s().BasePath() + "sharing.txt"), "c:\\shared\\\r\n");
  EXPECT_EQ(ts.Read(s().BasePath() + "myId.txt"), "Pat\r\n");
  const std::vector<std::string> log = ts.Lines(MasterLogPath(s()));
  EXPECT_NE(log.back().find(" - User has clicked cmdRefreshWorkingDirectory in Dr. KVT"), std::string::npos);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST(FreshWorkingRequest, CutShortItLeavesNoMarkerWithoutTheFilesAndSaysSo) {
  for (Cut cut : {Cut::Fails, Cut::Ends}) {
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(CutText(cut, n));
      TestState t;
      DataFolder f(t);
      f.Write({Student("Abel Ann"), Marker()});
      t.Write("sharing.txt", "c:\\shared\\\r\n");
      t.Write(t.s().BasePath() + "sharing.txt", "c:\\old\\\r\n");
      t.OpenDataFiles();
      const bool reached = CutAt(cut, n, [&] { f.Run([&] { RequestFreshWorkingDirectory(t.s()); }); });
      const std::string program = t.s().BasePath();
      const bool marker = t.Exists(program + "FreshWorking");
      if (marker) {
        EXPECT_EQ(t.Read(program + "sharing.txt"), "c:\\shared\\\r\n");
      }
      const std::string kept = t.Read(program + "sharing.txt");
      EXPECT_TRUE(kept == "c:\\shared\\\r\n" || kept == "c:\\old\\\r\n");
      if (reached && cut == Cut::Fails) {
        EXPECT_FALSE(f.told.empty());
        // No marker: the program goes on with its files open again.
        if (!marker) {
          EXPECT_TRUE(t.s().core.studentFile.IsOpen());
        }
      }
      if (!reached) break;
      ASSERT_LT(n, 100u);
    }
  }
}

}  // namespace
}  // namespace kvt::test
