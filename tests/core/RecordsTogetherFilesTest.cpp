// A record and two small files of the data folder written as one: killed
// at every write, sync, rename and removal, the next opening leaves the
// record and both files all as they were or all as written.

#include <gtest/gtest.h>

#include "core/records/OpenFiles.h"
#include "core/records/RecordsTogether.h"
#include "data/ExtensionRecord.h"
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
    if (reachedEnd) {
      EXPECT_TRUE(isNew);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, RecordsTogetherFiles, test::SweepParts(3), test::SweepPartName);

// Records one after the other are written as one run: a run of students
// with one left as it is in its middle, a student apart, a change that is
// already on the disk and a run of extension records end all old or all
// new, every other record as it was, killed at every point. A journal the
// kill leaves holds each changed record's old bytes as the file held them
// (read a run at a time) and its new ones, the unchanged one left out.
TEST(RecordsTogether, RunsAndSingleRecordsOfBothFilesEndAllOldOrAllNew) {
  std::vector<StudentRecord> before;
  for (const char* id : {"1", "2", "3", "4", "5", "6"}) before.push_back(test::Student(std::string("Abel ") + id, id));
  const auto changed = [](std::uint32_t k) {
    return test::RecordBuilder().Name("Abel " + std::to_string(k)).StudentID(std::to_string(k)).ChangeMark('W').Flags("A?????").Build();
  };
  const std::string ext2Old = ExtensionRecord::Make("", "Abel 1").Bytes(), ext3Old = ExtensionRecord::Make("", "Abel 2").Bytes();
  const std::string ext2New = ExtensionRecord::Make("", "Abel 5").Bytes(), ext3New = ExtensionRecord::Make("", "Abel 6").Bytes();
  const std::vector<RecordChange> changes{{false, 1, changed(1).Bytes()}, {false, 2, changed(2).Bytes()},
                                          {false, 3, before[2].Bytes()},  {false, 4, changed(4).Bytes()},
                                          {false, 6, changed(6).Bytes()}, {true, 2, ext2New},
                                          {true, 3, ext3New}};
  std::string journal = "KVT records journal\r\n";
  for (const std::uint32_t k : {1u, 2u, 4u, 6u})
    journal += "M " + std::to_string(k) + "\r\n" + before[k - 1].Bytes() + changed(k).Bytes() + "\r\n";
  journal += "E 2\r\n" + ext2Old + ext2New + "\r\nE 3\r\n" + ext3Old + ext3New + "\r\nend\r\n";
  bool reachedEnd = false, journalLeft = false;
  for (std::uint64_t n = 1; !reachedEnd; ++n) {  // the points count from 1
    const std::string where = "killed at point " + std::to_string(n);
    test::TestState t;
    test::DataFolder folder(t);
    std::vector<StudentRecord> records = before;
    records.push_back(test::Marker());
    folder.Write(records);
    t.Write("extend.dat", ExtensionHeaderBytes(3) + ext2Old + ext3Old);
    t.s().startup.StartUpLogOn = false;
    OpenFiles(t.s());
    reachedEnd = !test::EndsAtFaultPoint(n, [&] { WriteRecordsTogether(t.s(), changes, std::vector<FileChange>{}); });
    if (t.Exists(kRecordsJournal)) {
      journalLeft = true;
      EXPECT_EQ(t.Read(kRecordsJournal), journal) << where;
    }
    OpenFiles(t.s());
    RecordFile& students = t.s().core.studentFile;
    const bool isNew = students.Holds(1, changed(1).Bytes());
    for (const std::uint32_t k : {1u, 2u, 4u, 6u})
      EXPECT_TRUE(students.Holds(k, (isNew ? changed(k) : before[k - 1]).Bytes())) << where << ", record " << k;
    EXPECT_TRUE(students.Holds(3, before[2].Bytes()) && students.Holds(5, before[4].Bytes())) << where;
    EXPECT_TRUE(students.Holds(7, test::Marker().Bytes())) << where;
    EXPECT_TRUE(t.s().core.extendFile.Holds(2, isNew ? ext2New : ext2Old)) << where;
    EXPECT_TRUE(t.s().core.extendFile.Holds(3, isNew ? ext3New : ext3Old)) << where;
    EXPECT_FALSE(t.Exists(kRecordsJournal)) << where;
    if (reachedEnd) {
      EXPECT_TRUE(isNew) << where;
    }
  }
  EXPECT_TRUE(journalLeft);
}

}  // namespace
}  // namespace kvt
