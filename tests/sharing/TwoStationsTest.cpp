// Two stations over one shared folder, a local one and the private network
// share (each station on its own mount): the Publisher publishes twice, the
// Subscriber downloads each time, and both end with the same student and
// extension files.

#include <gtest/gtest.h>

#include "sharing/ConnectSharing.h"
#include "sharing/copy/DataCopy.h"
#include "sharing/publish/PublishNow.h"
#include "tests/support/SharingStations.h"

namespace kvt::test {
namespace {

void PublishAndDownload(const SharedFolder& share) {
  Station front{"FRONT-PC"}, back{"BACK-PC"};
  front.Join(share.front, true);
  back.Join(share.back, false);
  front.s().core.sharing.NetUserStatus = "publish";
  back.s().core.sharing.NetUserStatus = "Subscribe";
  ConnectSharing(front.s());
  ConnectSharing(back.s());
  WriteDataSet(back.t, {SampleStudent("Able Ann", "1001", "AA")}, "B0");
  for (const std::string day : {"BB", "BC"}) {
    WriteDataSet(front.t, {SampleStudent("Able Ann", "1001", day), SampleStudent("Baker Bob", "1002", day)}, day);
    front.t.OpenDataFiles();
    front.s().ports.sharing.publishNow(front.s());
    back.s().ports.sharing.copyDataFiles(back.s(), share.back, back.DataFolder());
    EXPECT_EQ(back.t.Read("maindata.dat").substr(0, 3 * StudentRecord::kLength), front.t.Read("maindata.dat")) << day;
    EXPECT_EQ(back.t.Read("extend.dat"), front.t.Read("extend.dat")) << day;
    EXPECT_EQ(back.t.Read("kvt.dat"), "kvt.dat of " + day + "\r\n");
    EXPECT_EQ(back.t.Lines("pubseq.dat").front(), "BC" + std::to_string(day == "BB" ? 1 : 2));
  }
  EXPECT_EQ(front.told, std::vector<std::string>{});
  EXPECT_TRUE(back.told.empty());
}

TEST(TwoStations, OverALocalFolderBothEndWithThePublishersSet) { PublishAndDownload(SharedFolder::Local()); }

TEST(TwoStations, OverTheNetworkShareBothEndWithThePublishersSet) {
  KVT_PRIVATE_SHARE_OR_SKIP(folder);
  PublishAndDownload(SharedFolder::OnShare(folder));
}

}  // namespace
}  // namespace kvt::test
