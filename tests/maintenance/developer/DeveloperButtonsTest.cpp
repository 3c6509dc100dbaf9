// The developer build's utilities window: the marker shows the developer
// buttons and each runs its tool.

#include <gtest/gtest.h>

#include "maintenance/developer/TestDataSweeps.h"
#include "tests/maintenance/UtilitiesFixture.h"

namespace kvt::test {
namespace {

TEST_F(UtilitiesTest, TheDeveloperMarkerShowsTheToolsThatRunWhenClicked) {
  frmUtilities& plain = Open();
  EXPECT_FALSE(plain.cmdNamedPhotos.Visible()) << "the build alone shows nothing";
  plain.Unload();
  Put(s().BasePath() + "myComputer.kvt");
  frmUtilities& w = Open();
  for (ui::CommandButton* tool : {&w.cmdMergeRecord, &w.cmdFixGrades, &w.cmdExtensions, &w.cmdSynchAll,
                                  &w.cmdNamedPhotos, &w.cmdMergeAll}) {
    EXPECT_TRUE(tool->Visible()) << tool->Name();
  }
  EXPECT_EQ(EndReason([&] { w.cmdNamedPhotos.UserClick(); }).value_or(""), "photo names written");
  EXPECT_TRUE(s().fs.FileExists(kPhotoLinkFile));
}

}  // namespace
}  // namespace kvt::test
