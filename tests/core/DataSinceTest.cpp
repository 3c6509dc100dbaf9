// The history walks move DataSince back to an older entry's day, and write
// the record only then.

#include <gtest/gtest.h>

#include "core/records/DataSince.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "data/HistoryEntry.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt::test {
namespace {

TEST(DataSince, MovesBackOnlyToAnOlderDayAndWritesTheRecordThen) {
  const struct {
    const char* entry;
    bool moved;
    const char* since;  // on file after
  } cases[] = {
      {"DabB1XAB", true, "AB"},   // before CD
      {"DabB1XCD", false, "CD"},  // the same day
      {"DabB1XEF", false, "CD"},  // after
      {"DabB1X??", false, "CD"},  // no day code
      {"DabB1Xab", false, "CD"},
  };
  for (const auto& c : cases) {
    TestState t;
    DataFolder folder(t);
    StudentRecord kid = Student("Kid Amy", "1001");
    kid.SetDataSince("CD");
    folder.Write({kid});
    OpenFiles(t.s());
    ReadCurrentRecord(t.s(), 1);
    EXPECT_EQ(MoveDataSinceBack(t.s(), HistoryEntry(c.entry)), c.moved) << c.entry;
    t.s().core.studentFile.Close();
    EXPECT_EQ(folder.Records().at(0).DataSince(), c.since) << c.entry;
  }
}

}  // namespace
}  // namespace kvt::test
