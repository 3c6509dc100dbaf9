// Which folders' listings may lag behind another station: a local disk's
// never (the test machine's temporary folder is on one), a network share's
// and a folder that cannot be looked at are taken to.

#include <gtest/gtest.h>

#include "FsTestSupport.h"
#include "platform/fs/ListingLag.h"
#include "tests/support/PrivateShare.h"

namespace kvt::fs_test {
namespace {

class ListingLagTest : public FsTest {};

TEST_F(ListingLagTest, ALocalFolderNeverLagsAMissingOneIsTakenToLag) {
  EXPECT_FALSE(ListingMayLag(files, "c:\\"));
  EXPECT_TRUE(ListingMayLag(files, "e:\\"));
}

TEST(ListingLag, TheNetworkShareMayLag) {
  KVT_PRIVATE_SHARE_OR_SKIP(share);
  const FileSystem station({{'s', share.stationA}});
  EXPECT_TRUE(ListingMayLag(station, "s:\\"));
}

}  // namespace
}  // namespace kvt::fs_test
