// Opening a student on the record screen again and again right after a
// crash-safe rename in the data folder, on a local disk: the folder's last
// change is this program's own, so its listing is read once, not at every
// lookup of a name the folder lacks (counted by the file layer).

#include <gtest/gtest.h>

#include "core/records/StudentFile.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/ListingLag.h"
#include "platform/fs/TextFile.h"
#include "recordscreen/Video.h"
#include "tests/recordscreen/RecordScreenFixture.h"

namespace kvt::test {
namespace {

class OpeningsAfterARenameTest : public RecordScreenFixture {};

TEST_F(OpeningsAfterARenameTest, HundredOpeningsListTheDataFolderOnce) {
  ASSERT_TRUE(OnLocalDisk(t.DataFolder())) << "the count holds for a local disk";
  Load(RecordBuilder().Name("Doe John").StudentID("1001").History({Inf('B', 2), Inf('C', 1), Minor('T', 3)}).Build());
  Screen();
  VideoStudent(s(), ReadStudent(s(), 1));  // whatever the first opening sets up
  ReplaceFile(s().fs, "renamed.txt", "x");  // in the data folder, the current one
  ForgetFolderListings();  // as each opening of the data files does
  const std::size_t before = FolderListingReads();
  for (int k = 0; k < 100; ++k) {
    VideoStudent(s(), ReadStudent(s(), 1));
    ShowHistory(s());
  }
  const std::size_t listings = FolderListingReads() - before;
  EXPECT_GE(listings, 1u) << "the openings look for a name the data folder lacks";
  EXPECT_LE(listings, 2u) << "read once a folder, not once a lookup";
}

}  // namespace
}  // namespace kvt::test
