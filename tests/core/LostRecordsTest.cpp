/*
 * Tests CheckSafeNet, which looks up one student by the name or ID in the registers, and
 * RecoverLostRecords, which goes through the whole rescue copy. Both compare the student file with
 * safeNet.bkp and with exceptions.tmp, the list of deleted students. A student who is merely
 * missing is restored; a deleted one is offered back from the weekday back-up sets, or passed over
 * when the check is silent. Each test writes its files first, then fills the registers, runs one
 * of the two and reads the file, log and messages back.
 */
#include <gtest/gtest.h>

#include "core/services/SchoolMode.h"
#include "core/calendar/DayCode.h"
#include "core/records/LostRecords.h"
#include "core/lookup/NameForms.h"
#include "core/services/Text.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

using test::Marker;
using test::RecordBuilder;
using test::Student;


class LostRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    t.s().core.StartUpDate = "8/8/2021";
  }
  // The files are written before they are opened. j must be the number of students without the end
  // marker, because the code under test takes the student count from the state.
  void Use(const std::vector<StudentRecord>& records, std::uint32_t j) {
    folder.Write(records);
    t.OpenDataFiles();
    t.s().core.StudentCount = j;
  }
  CoreState& core() { return t.s().core; }
  // Returns the matching lines themselves, so that a test can count them and notice an entry
  // written twice or not at all.
  std::vector<std::string> LogWith(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& line : folder.LogLines()) {
      if (line.find(text) != std::string::npos) out.push_back(line);
    }
    return out;
  }

  test::TestState t;
  // Built from t, so it has to stay declared after it: members are constructed in the order of
  // their declaration.
  test::DataFolder folder{t};
};

// The restored student becomes the current record and takes the number after the last student,
// here 2. The check also empties WorkValue, so "dataCheck" does not carry over to the next search.
TEST_F(LostRecords, AStudentOnlyInTheRescueCopyIsRestoredByASearch) {
  Use({Student("Abel Ann", "1"), Marker()}, 1);
  t.Write("safeNet.bkp", test::RecordBytes({Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()}));
  core().registers.StudentName = "Best Bo";
  core().registers.WorkValue = "dataCheck";
  CheckSafeNet(t.s());
  EXPECT_EQ(core().StudentCount, 2u);
  EXPECT_EQ(core().CurrentRecordNo, 2u);
  EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Best Bo");
  EXPECT_EQ(core().CurrentRecord.ChangeMark(), 'R');
  EXPECT_EQ(core().registers.StudentName, "Best Bo") << "back in stored order after the lookup";
  EXPECT_EQ(core().registers.WorkValue, "");
  EXPECT_EQ(test::Names(folder.Records()), (std::vector<std::string>{"Abel Ann", "Best Bo", "zzz zzz"}));
  EXPECT_EQ(LogWith(" recovered from safeNet.bkp").size(), 1u);
  EXPECT_NE(LogWith("Best Bo" + std::string(21, ' ') + " recovered from safeNet.bkp").size(), 0u);
}

// The same situation as a normal restore, but with the station's status at "Edit" the student
// count must stay at 1.
TEST_F(LostRecords, EditorStationsRestoreNothing) {
  Use({Student("Abel Ann", "1"), Marker()}, 1);
  t.Write("safeNet.bkp", test::RecordBytes({Student("Best Bo", "2"), Marker()}));
  core().sharing.NetUserStatus = "Edit";
  core().registers.StudentName = "Best Bo";
  CheckSafeNet(t.s());
  EXPECT_EQ(core().StudentCount, 1u);
}

// Best Bo is in the rescue copy but also listed as deleted on day CD, so the copy alone must not
// bring the record back.
class DeletedStudent : public LostRecords {
 protected:
  void SetUp() override {
    LostRecords::SetUp();
    Use({Student("Abel Ann", "1"), Marker()}, 1);
    t.Write("safeNet.bkp", test::RecordBytes({Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()}));
    t.Write("exceptions.tmp", "CD,2,Best Bo\r\n");
  }
  // A weekday set made on dayCode holding one student.
  void Set(const std::string& set, const std::string& dayCode, const StudentRecord& record) {
    // A set consists of two files: an empty one whose extension tells the day it was made, and the
    // back-up of the student records.
    t.Write(set + "." + dayCode, "");
    t.Write(set + "Maindata.bkp", test::RecordBytes({record, Marker()}));
  }
};

TEST_F(DeletedStudent, ASilentCheckPassesOverIt) {
  core().registers.StudentName = "Best Bo";
  core().registers.WorkValue = "dataCheck";
  // Starts at 1 so that the 0 expected below shows the check has cleared the number.
  core().CurrentRecordNo = 1;
  CheckSafeNet(t.s());
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  EXPECT_EQ(core().StudentCount, 1u);
  EXPECT_TRUE(folder.asked.empty());
}

// All three sets exist, and two of them hold the student with different phone texts. The phone
// found in the file afterwards proves that the set made on the deletion day, CD, was used and not
// the older CC.
TEST_F(DeletedStudent, IsOfferedBackFromTheSetOfTheDeletionDay) {
  Set("2-Tuesday", "CC", RecordBuilder().Name("Best Bo").StudentID("2").Phone("older").Build());
  Set("3-Wednesday", "CD", RecordBuilder().Name("Best Bo").StudentID("2").Phone("that day").Build());
  Set("4-Thursday", "CE", Student("Cole Cy", "3"));
  folder.answers = {ui::MsgResult::Yes};
  core().registers.StudentName = "Best Bo";
  CheckSafeNet(t.s());
  ASSERT_EQ(folder.asked.size(), 1u);
  EXPECT_EQ(folder.asked[0].prompt,
            "This record was deleted on " + DateCode(t.s(), "CD") + "\r\nWould you like to recover it?");
  EXPECT_EQ(folder.asked[0].title, "Best Bo");
  EXPECT_EQ(test::Names(folder.Records()), (std::vector<std::string>{"Abel Ann", "Best Bo", "zzz zzz"}));
  EXPECT_EQ(RTrim(folder.Records()[1].Phone()), "that day");
  EXPECT_EQ(core().CurrentRecordNo, 2u);
  EXPECT_EQ(LogWith("User searching for Best Bo found in exceptions.tmp").size(), 1u);
  EXPECT_EQ(LogWith("recovered from 3-WednesdayMaindata.bkp").size(), 1u);
}

// No set was made on CD itself. CF comes after that day and CB before it, and the later one is
// taken. This search goes by the ID "2" instead of the name.
TEST_F(DeletedStudent, FallsBackToTheNextSetsAndTellsWhenNoneHoldsIt) {
  Set("5-Friday", "CF", RecordBuilder().Name("Best Bo").StudentID("2").Phone("later").Build());
  Set("1-Monday", "CB", RecordBuilder().Name("Best Bo").StudentID("2").Phone("earlier").Build());
  folder.answers = {ui::MsgResult::Yes};
  core().registers.StudentName = "2";
  CheckSafeNet(t.s());
  EXPECT_EQ(RTrim(folder.Records()[1].Phone()), "later");

  // Removing the day files is enough to take both sets out of use, even though their back-ups of
  // the records are still there.
  t.s().fs.Kill("5-Friday.CF");
  t.s().fs.Kill("1-Monday.CB");
  folder.told.clear();
  core().registers.StudentName = "Best Bo";
  CheckSafeNet(t.s());
  EXPECT_EQ(folder.told, std::vector<std::string>{"The record of Best Bo was not found in the daily back-ups."});
}

// No answer is scripted, so the question is put once and, without a Yes, the file keeps its one
// student.
TEST_F(DeletedStudent, NoAnswerLeavesItDeleted) {
  Set("3-Wednesday", "CD", Student("Best Bo", "2"));
  core().registers.StudentName = "Best Bo";
  CheckSafeNet(t.s());
  EXPECT_EQ(folder.asked.size(), 1u);
  EXPECT_EQ(core().StudentCount, 1u);
}

// Cole Cy is restored through his ID and Eve Ed, who has none, through the name, so the count goes
// from 2 to 4. The order pass then sorts both in and settles the marks to "W".
TEST_F(LostRecords, TheScanRestoresMissingStudentsAndSettlesMarks) {
  Use({RecordBuilder().Name("Abel Ann").StudentID("1").ChangeMark('C').Build(), Student("Dunn Di", "4"), Marker()}, 2);
  t.Write("safeNet.bkp", test::RecordBytes({Student("Abel Ann", "1"), Student("Cole Cy", "3"),
                                            RecordBuilder().Name("Eve Ed").StudentID("").Build(),
                                            Student("Van Buren Martin", "5"), Student("Dunn Di", "4"), Marker()}));
  t.Write("exceptions.tmp", "CD,4,Dunn Di\r\n");
  RecoverLostRecords(t.s());
  const std::vector<StudentRecord> after = folder.Records();
  EXPECT_EQ(test::Names(after), (std::vector<std::string>{"Abel Ann", "Cole Cy", "Dunn Di", "Eve Ed", "zzz zzz"}));
  EXPECT_EQ(after[0].ChangeMark(), 'W') << "found in the file";
  EXPECT_EQ(core().StudentCount, 4u);
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  // The scan must leave no mode of its own behind, or later code would take the program to be
  // still in data recovery.
  EXPECT_EQ(core().School, "");
  EXPECT_FALSE(InMode(t.s(), SchoolMode::DataRecovery));
  EXPECT_TRUE(folder.asked.empty()) << "a listed student is passed over without a question";
  EXPECT_EQ(LogWith("Van Buren").size(), 0u) << "names of three words are never checked";
}

// Abel Ann would sort before Dunn Di, but at shut-down no order pass follows, so the restored
// record stays where it was added. The lent mode is still in force after the scan.
TEST_F(LostRecords, AtShutDownRestoredRecordsStayAfterTheLastStudent) {
  Use({Student("Dunn Di", "4"), Marker()}, 1);
  t.Write("safeNet.bkp", test::RecordBytes({Student("Abel Ann", "1"), Student("Dunn Di", "4"), Marker()}));
  const LentSchoolMode closing(t.s(), SchoolMode::ShutDown);
  RecoverLostRecords(t.s());
  const std::vector<StudentRecord> after = folder.Records();
  EXPECT_EQ(test::Names(after), (std::vector<std::string>{"Dunn Di", "Abel Ann", "zzz zzz"}));
  EXPECT_EQ(after[1].ChangeMark(), 'R') << "restored through the ID, the mark stays";
  EXPECT_TRUE(InMode(t.s(), SchoolMode::ShutDown));
}

// A student the scan lists but cannot find again gives no record to restore. The file must come
// out unchanged, with its end marker still in place after the one student.
TEST_F(LostRecords, AMissBySearchNeverWritesOverTheEndMarker) {
  Use({Student("Abel Ann", "1"), Marker()}, 1);
  // Cole Cy lies after the copy's end marker: his ID is a key of the scan,
  // but the search of the copy stops before him and finds nothing.
  t.Write("safeNet.bkp", test::RecordBytes({Student("Abel Ann", "1"), Marker(), Student("Cole Cy", "3")}));
  RecoverLostRecords(t.s());
  EXPECT_EQ(test::Names(folder.Records()), (std::vector<std::string>{"Abel Ann", "zzz zzz"}));
}

}  // namespace
}  // namespace kvt
