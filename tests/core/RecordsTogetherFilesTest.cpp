// A record and two small files of the data folder written as one: killed
// at every write, sync, rename and removal, the next opening leaves the
// record and both files all as they were or all as written.

#include <gtest/gtest.h>

#include "core/records/OpenFiles.h"
#include "core/records/RecordsTogether.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt {
namespace {

// In parts, so gtest's shards spread the sweep.
class RecordsTogetherFiles : public ::testing::TestWithParam<test::SweepPart> {};

TEST_P(RecordsTogetherFiles, ARecordAndTwoFilesEndAllOldOrAllNew) {
  const StudentRecord before = test::Student("Abel Ann", "1");
  const StudentRecord after = test::RecordBuilder().Name("Abel Ann").StudentID("1").ChangeMark('W').Flags("A?????").Build();
  const std::vector<FileChange> files{{"first.mark", "new one\r\n"}, {"second.list", "new two\r\n"}};
  bool reachedEnd = false;
  for (std::uint64_t n = GetParam().First(); !reachedEnd; n += GetParam().Step()) {
    const std::string where = "killed at point " + std::to_string(n);
    test::TestState t;
    test::DataFolder folder(t);
    folder.Write({before, test::Marker()});
    t.Write("first.mark", "old one\r\n");
    t.Write("second.list", "old two\r\n");
    t.s().startup.StartUpLogOn = false;
    OpenFiles(t.s());
    reachedEnd = !test::EndsAtFaultPoint(n, [&] { WriteRecordsTogether(t.s(), {{false, 1, after.Bytes()}}, files); });
    OpenFiles(t.s());
    const bool isNew = t.s().core.studentFile.Holds(1, after.Bytes());
    EXPECT_TRUE(isNew || t.s().core.studentFile.Holds(1, before.Bytes())) << where;
    EXPECT_EQ(t.Read("first.mark"), isNew ? "new one\r\n" : "old one\r\n") << where;
    EXPECT_EQ(t.Read("second.list"), isNew ? "new two\r\n" : "old two\r\n") << where;
    EXPECT_FALSE(t.Exists(kRecordsJournal)) << where;
    if (reachedEnd) EXPECT_TRUE(isNew);
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, RecordsTogetherFiles, test::SweepParts(3), test::SweepPartName);

}  // namespace
}  // namespace kvt
