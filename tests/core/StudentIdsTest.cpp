// Finding a student by ID through the student file's index: after every
// kind of record write (a new student moved into place, the order check
// moving every record, the file rebuilt and reopened, a record written in
// place with another ID) each ID leads where a pass over the file leads,
// and an index made stale beneath the handle is noticed and read afresh.

#include "core/records/StudentIds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/calendar/DayCode.h"
#include "platform/text/ByteText.h"
#include "core/lookup/StudentLookup.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "platform/fs/TextFile.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

using Students = std::vector<std::pair<std::string, std::string>>;  // name, ID

class StudentIdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.OpenDataFiles();
    TODAY(s());
  }
  ProgramState& s() { return t.s(); }
  static std::string FileOf(const Students& students) {
    std::string bytes;
    for (const auto& [name, id] : students) bytes += RecordBuilder().Name(name).StudentID(id).Build().Bytes();
    StudentRecord marker = NewStudentRecord();
    marker.SetName("zzz zzz");
    return bytes + marker.Bytes();
  }
  void Write(const Students& students) {
    const std::string bytes = FileOf(students);
    for (std::uint32_t k = 1; k * StudentRecord::kLength <= bytes.size(); ++k) {
      s().core.studentFile.Write(k, bytes.substr((k - 1) * StudentRecord::kLength, StudentRecord::kLength));
    }
    s().core.StudentCount = static_cast<std::uint32_t>(students.size());
  }
  StudentRecord At(std::uint32_t k) { return StudentRecord(s().core.studentFile.Read(k)); }
  // What the pass over records 1 to j finds.
  std::uint32_t ByPass(const std::string& id) {
    for (std::uint32_t k = 1; k <= s().core.StudentCount; ++k) {
      if (!At(k).IsEndMarker() && Trim(At(k).StudentID()) == id) return k;
    }
    return 0;
  }
  void ExpectAgreesWithFile(const std::string& after) {
    std::size_t ids = 0;
    for (std::uint32_t k = 1; k <= s().core.StudentCount + 1; ++k) {
      const std::string id = Trim(At(k).StudentID());
      if (id.empty()) continue;
      ++ids;
      EXPECT_EQ(FindStudentId(s(), id), ByPass(id)) << after << ": ID " << id;
      // The record handed back is the one on file, not a copy from before.
      const std::optional<StudentOnFile> found = StudentRecordWithId(s(), id);
      ASSERT_TRUE(found.has_value()) << after << ": ID " << id;
      EXPECT_EQ(found->record.Bytes(), At(found->recordNo).Bytes()) << after << ": ID " << id;
    }
    EXPECT_GT(ids, 0u);
    EXPECT_EQ(FindStudentId(s(), "5555"), 0u) << after;
  }

  TestState t;
  const Students school_ = {{"Able Ann", "1001"}, {"Baker Bob", "1002"}, {"Cole Cat", "1003"},
                            {"Dunn Dan", "1004"}, {"Eck Eve", " 1005 "}};
};

TEST_F(StudentIdsTest, ANewStudentMovedToTheTopMovesEveryId) {
  Write(school_);
  ExpectAgreesWithFile("before");
  CoreState& c = s().core;
  const std::uint32_t at = c.StudentCount + 1;
  c.studentFile.Write(at + 1, c.studentFile.Read(at));  // the end marker one on
  c.studentFile.Write(at, RecordBuilder().Name("Aaron Al").StudentID("2000").Build().Bytes());
  c.StudentCount = at;
  std::uint32_t moved = at;
  TestAlpha(s(), moved);
  ASSERT_EQ(moved, 1u);
  EXPECT_EQ(FindStudentId(s(), "2000"), 1u);
  EXPECT_EQ(FindStudentId(s(), "1001"), 2u);
  ExpectAgreesWithFile("a new student");
}

TEST_F(StudentIdsTest, TheOrderCheckMovingEveryRecordLeavesEveryIdWhereItWent) {
  Write({{"Eck Eve", "1005"}, {"Dunn Dan", "1004"}, {"Cole Cat", "1003"}, {"Baker Bob", "1002"}, {"Able Ann", "1001"}});
  EXPECT_EQ(FindStudentId(s(), "1001"), 5u);
  CheckOrder(s());
  EXPECT_EQ(FindStudentId(s(), "1001"), 1u);
  EXPECT_EQ(FindStudentId(s(), "1005"), 5u);
  ExpectAgreesWithFile("the order check");
}

TEST_F(StudentIdsTest, AFileRebuiltAndOpenedAgainIsReadAfresh) {
  Write(school_);
  ExpectAgreesWithFile("before");
  ReplaceFile(s().fs, "maindata.dat", FileOf({{"Baker Bob", "1002"}, {"Dunn Dan", "1004"}, {"Fox Fay", "1006"}}));
  s().core.studentFile = RecordFile(s().fs, "maindata.dat", StudentRecord::kLength);
  s().core.StudentCount = 3;
  EXPECT_EQ(FindStudentId(s(), "1006"), 3u);
  EXPECT_EQ(FindStudentId(s(), "1001"), 0u);
  ExpectAgreesWithFile("a rebuild");
}

TEST_F(StudentIdsTest, ARecordWrittenInPlaceWithAnotherIdIsFoundByTheNewOneOnly) {
  Write(school_);
  ExpectAgreesWithFile("before");
  // As a change another station asked for reaches the record: through the buffer.
  ReadCurrentRecord(s(), 3);
  s().core.CurrentRecord.SetStudentID("3003");
  WriteCurrentRecord(s());
  EXPECT_EQ(FindStudentId(s(), "3003"), 3u);
  EXPECT_EQ(FindStudentId(s(), "1003"), 0u);
  ExpectAgreesWithFile("an ID changed in place");
}

TEST_F(StudentIdsTest, ADeletedStudentKeepingItsIdLeadsToTheLaterOne) {
  Write({{"zzz zzz", "1001"}, {"Able Ann", "1001"}, {"Baker Bob", "1002"}});
  EXPECT_EQ(FindStudentId(s(), "1001"), 2u);
  EXPECT_EQ(FindStudentId(s(), " 1002  "), 3u) << "blanks at either end are no part of an ID";
  EXPECT_EQ(FindStudentId(s(), ""), 0u);
  s().core.StudentCount = 2;  // a student past the count is nobody's yet
  EXPECT_EQ(FindStudentId(s(), "1002"), 0u);
}

TEST_F(StudentIdsTest, AnIndexMadeStaleBeneathTheHandleIsNoticedAndReadAfresh) {
  Write(school_);
  ExpectAgreesWithFile("before");
  // Another handle swaps the first two records behind the index's back.
  {
    RecordFile other(s().fs, "maindata.dat", StudentRecord::kLength);
    const std::string first = other.Read(1), second = other.Read(2);
    other.Write(1, second);
    other.Write(2, first);
  }
  EXPECT_EQ(FindStudentId(s(), "1001"), 2u);
  EXPECT_EQ(FindStudentId(s(), "1002"), 1u);
  ExpectAgreesWithFile("a stale index");
}

}  // namespace
}  // namespace kvt::test
