/*
 * Tests how students missing from the student file come back from the rescue copy safeNet.bkp,
 * both through a name search and through the scan of the whole copy. Every test starts from the
 * same three files: a student file of two, a copy of four, and exceptions.tmp, which lists one of
 * the missing two as deleted. So one student should return and the other should not. The tests
 * then compare the file's order, the change marks and the student on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/SchoolMode.h"
#include "core/records/LostRecords.h"
#include "core/records/StudentFile.h"
#include "core/lookup/StudentLookup.h"
#include "tests/core/LookupFixture.h"

namespace kvt::test {
namespace {

class LostRecordsLookupTest : public LookupTest {
 protected:
  // Baker Bob is missing without a reason and can be restored; Gone Guy is missing too but listed
  // under his ID 1009, so he counts as deleted.
  void SetUp() override {
    Students({Student("Adams Amy", "1001"), Student("Young Zed", "1003")});
    t.Write("safeNet.bkp", RecordBytes({Student("Adams Amy", "1001"), Student("Baker Bob", "1002"),
                                        Student("Gone Guy", "1009"), Student("Young Zed", "1003"), Marker()}));
    t.Write("exceptions.tmp", "CD,1009      ,Gone Guy                    \r\n");
    ConnectStudentLookup(s());
  }
};

// The search succeeds although the name is typed in small letters. The restored record goes behind
// the last student, as number 3 with mark "R", and the end marker moves back one place. The name
// register ends up with the first name in front.
TEST_F(LostRecordsLookupTest, SearchRestoresAStudentMissingFromTheFile) {
  AttachScreen();  // no spelling window may open: the search finds the student
  Find("baker bob");
  EXPECT_EQ(core().StudentCount, 3u);
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  EXPECT_EQ(core().registers.StudentName, "Bob Baker");
  const std::vector<StudentRecord> records = folder.Records();
  EXPECT_EQ(Names(records), (std::vector<std::string>{"Adams Amy", "Young Zed", "Baker Bob", "zzz zzz"}));
  EXPECT_EQ(records[2].ChangeMark(), 'R');
  const std::vector<std::string> log = folder.LogLines();
  ASSERT_FALSE(log.empty());
  // The log pads the name to 28 characters: "Baker Bob" has 9, so 19 spaces follow.
  EXPECT_NE(log.back().find("Baker Bob" + std::string(19, ' ') + " recovered from safeNet.bkp"), std::string::npos);
}

// "dataCheck" in WorkValue makes the search silent: a deleted student is passed over without the
// offer to recover him, and no record is current afterwards.
TEST_F(LostRecordsLookupTest, SilentSearchForADeletedStudentFindsNobody) {
  core().registers.WorkValue = "dataCheck";
  Find("Gone Guy");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  EXPECT_TRUE(folder.asked.empty());
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Adams Amy", "Young Zed", "zzz zzz"}));
}

TEST_F(LostRecordsLookupTest, ScanRestoresLostStudentsAndPassesOverDeletedOnes) {
  RecoverLostRecords(s());
  const std::vector<StudentRecord> records = folder.Records();
  EXPECT_EQ(Names(records), (std::vector<std::string>{"Adams Amy", "Baker Bob", "Young Zed", "zzz zzz"}));
  EXPECT_EQ(core().StudentCount, 3u);
  EXPECT_EQ(records[0].ChangeMark(), 'W');
  EXPECT_EQ(records[1].ChangeMark(), 'W');  // the closing order pass settles its "R"
  EXPECT_EQ(records[2].ChangeMark(), 'W');
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  EXPECT_TRUE(folder.asked.empty());
}

// The scan reads values: the record screen keeps its student, at the
// number the closing order pass moved it to, and nothing of the scan in
// its buffer.
TEST_F(LostRecordsLookupTest, ScanLeavesTheScreensStudentWhereTheOrderPassPutIt) {
  // Young Zed is number 2 before the scan. Baker Bob is sorted in ahead of him, so the screen must
  // follow him to number 3.
  ReadCurrentRecord(s(), 2);  // Young Zed
  RecoverLostRecords(s());
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Adams Amy", "Baker Bob", "Young Zed", "zzz zzz"}));
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Young Zed");
  EXPECT_EQ(core().CurrentRecord.Bytes(), folder.Records()[2].Bytes());
}

// In shut-down mode the order pass is left out, so Baker Bob stays behind Young Zed and keeps his
// "R". The end marker must still be the last record, after him.
TEST_F(LostRecordsLookupTest, ScanAtShutDownLeavesTheEndMarkerWhole) {
  const LentSchoolMode closing(s(), SchoolMode::ShutDown);
  RecoverLostRecords(s());
  const std::vector<StudentRecord> records = folder.Records();
  EXPECT_EQ(Names(records), (std::vector<std::string>{"Adams Amy", "Young Zed", "Baker Bob", "zzz zzz"}));
  EXPECT_TRUE(records.back().IsEndMarker());
  EXPECT_EQ(records[2].ChangeMark(), 'R');  // restored through its ID, no order pass
  EXPECT_EQ(records[0].ChangeMark(), 'W');
}

}  // namespace
}  // namespace kvt::test
