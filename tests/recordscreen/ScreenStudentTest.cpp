// The record screen keeps its own student: after any kind of write of the
// student file, with the record buffer holding someone else, the screen's
// buttons hand on the student as the file now holds it and the screen shows
// it again with that data.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "recordscreen/Video.h"
#include "recordscreen/student/ScreenStudent.h"
#include "tests/core/RecordBuilder.h"
#include "tests/recordscreen/RecordScreenFixture.h"
#include "tests/support/SchoolOnFile.h"

namespace kvt::test {
namespace {

// Puts one student, Best Bo, on the record screen, changes the student file in a given way, fills
// the record buffer with somebody else and then presses the summary button, whose port is caught
// in handed. Button and screen must both follow the student, not the old record number or the
// buffer, to wherever the file now has the record. Each row of the cases table carries the write
// and the expected place and phone, and the same steps run for each on a freshly written school.
StudentRecord Pupil(const std::string& name, const std::string& id, const std::string& phone) {
  return RecordBuilder().Name(name).StudentID(id).Phone(phone).DataSince(Ago(30)).Build();
}

class ScreenStudentTest : public RecordScreenFixture {
 protected:
  void SetUp() override {
    RecordScreenFixture::SetUp();
    Screen();
    s().ports.analysis.studentSummary = [this](ProgramState&, const StudentOnFile& student) { handed = student; };
    PutSchool({Pupil("Able Ann", "1001", "555-0101"), Pupil("Best Bo", "1002", "555-0102"),
               Pupil("Cole Cy", "1003", "555-0103")});
  }
  void PutSchool(const std::vector<StudentRecord>& school) { test::PutSchool(s(), school); }
  // A download or a restore.
  void ReplaceStudentFile(const std::vector<StudentRecord>& school) { test::ReplaceStudentFile(s(), school); }
  StudentRecord OnFileAt(std::uint32_t n) { return test::OnFileAt(s(), n); }
  StudentOnFile handed;
};

TEST_F(ScreenStudentTest, AfterEveryKindOfWriteTheScreenShowsItsStudentAsOnFile) {
  struct Case {
    const char* what;
    std::function<void(ProgramState&)> write;
    std::uint32_t shownAt;  // 0: the screen shows no one
    const char* phone;
  };
  // Makes the write for a case: the record is read from the file just before the change, so
  // nothing of the record buffer's copy gets into it.
  const auto rewrite = [](std::uint32_t n, const char* phone) {
    return [n, phone](ProgramState& st) {
      StudentOnFile student = ReadStudent(st, n);
      student.record.SetPhone(phone);
      WriteStudent(st, student);
    };
  };
  const std::vector<Case> cases = {
      {"its own record written", rewrite(2, "555-0222"), 2, "555-0222"},
      {"another student's record written", rewrite(1, "555-0111"), 2, "555-0102"},
      {"a re-sort of the student file",
       [](ProgramState& st) {
         StudentOnFile first = ReadStudent(st, 1);
         // Zeal sorts behind Best and Cole, so record 1 goes to the end and Best moves up from 2
         // to 1.
         first.record.SetName("Zeal Ann");
         WriteStudent(st, first);
         MoveIntoNameOrder(st, 1);  // Best Bo is record 1 now
       },
       1, "555-0102"},
      {"the file replaced, the student elsewhere and changed",
       [this](ProgramState&) {
         // Record 2 is now Able Ann, so going by the old number would hand on the wrong student;
         // ID 1002 is found at 4.
         ReplaceStudentFile({Pupil("Aaron Al", "1000", "555-0100"), Pupil("Able Ann", "1001", "555-0101"),
                             Pupil("Baker Bea", "1004", "555-0104"), Pupil("Best Bo", "1002", "555-0333")});
       },
       4, "555-0333"},
      {"the file replaced without the student",
       [this](ProgramState&) { ReplaceStudentFile({Pupil("Able Ann", "1001", "555-0101")}); }, 0, ""},
      {"a failed write of its own record",
       [&rewrite](ProgramState& st) {
         // The write fails at its first fault point, so 555-0444 must reach neither the file nor
         // the screen. Disarming comes before the checks, which use the files again.
         fault_points::Arm(1, fault_points::Action::Fail);
         EXPECT_THROW(rewrite(2, "555-0444")(st), FileError);
         fault_points::Disarm();
       },
       2, "555-0102"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutSchool({Pupil("Able Ann", "1001", "555-0101"), Pupil("Best Bo", "1002", "555-0102"),
               Pupil("Cole Cy", "1003", "555-0103")});
    VideoStudent(s(), ReadStudent(s(), 2));
    ASSERT_EQ(Screen().kidName.Caption(), "Bo Best");
    c.write(s());
    // The buffer of the original routines says nothing about the screen.
    s().core.CurrentRecord = OnFileAt(3);
    s().core.CurrentRecordNo = 3;
    // Cleared so that the student caught in the previous case cannot pass for this one's.
    handed = {};
    Screen().cmdSummery.Press();
    EXPECT_EQ(handed.recordNo, c.shownAt);
    if (c.shownAt == 0) {
      EXPECT_FALSE(s().recordScreen.ShowsStudent());
      // With no student there is no record to compare and nothing to show again.
      continue;
    }
    EXPECT_EQ(handed.record, OnFileAt(c.shownAt));
    EXPECT_EQ(Trim(handed.record.StudentID()), "1002");
    EXPECT_EQ(Trim(handed.record.Phone()), c.phone);
    ShowScreenStudent(s());
    frmVideo& w = Screen();
    EXPECT_EQ(w.kidName.Caption(), "Bo Best");
    EXPECT_EQ(Trim(w.Phone.Caption()), c.phone);
    EXPECT_EQ(w.recordNum.Caption(), "Record Number:" + std::to_string(c.shownAt));
    EXPECT_EQ(w.Caption().substr(0, 7), "Bo Best");
  }
}

}  // namespace
}  // namespace kvt::test
