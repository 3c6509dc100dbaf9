// The record buffer of the original routines follows the student file's
// stamps: after any kind of change of the file, with nobody telling the
// buffer, its readers get the student it holds as the file now holds it,
// and a write through the buffer lands on that student's record only.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/lookup/OpenedStudent.h"
#include "core/records/OpenFiles.h"
#include "core/records/RecordsTogether.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/SchoolOnFile.h"

namespace kvt::test {
namespace {

StudentRecord Pupil(const std::string& name, const std::string& id, const std::string& phone) {
  return RecordBuilder().Name(name).StudentID(id).Phone(phone).DataSince(Ago(30)).Build();
}

class RecordBufferTest : public StandingFixture {
 protected:
  void PutSchool(const std::vector<StudentRecord>& school) { test::PutSchool(s(), school); }
  // A download or a restore.
  void ReplaceStudentFile(const std::vector<StudentRecord>& school) { test::ReplaceStudentFile(s(), school); }
  StudentRecord OnFileAt(std::uint32_t n) { return test::OnFileAt(s(), n); }
};

TEST_F(RecordBufferTest, AfterEveryKindOfChangeTheBufferHoldsItsStudentAsOnFile) {
  struct Case {
    const char* what;
    std::function<void(ProgramState&)> change;
    std::uint32_t heldAt;  // 0: the buffer holds no one
    const char* phone;
  };
  const auto rewrite = [](std::uint32_t n, const char* phone) {
    return [n, phone](ProgramState& st) {
      StudentOnFile student = ReadStudent(st, n);
      student.record.SetPhone(phone);
      WriteRecordsTogether(st, {{false, n, student.record.Bytes()}});
    };
  };
  const std::vector<Case> cases = {
      {"its own record written past the buffer", rewrite(2, "555-0222"), 2, "555-0222"},
      {"another student's record written", rewrite(1, "555-0111"), 2, "555-0102"},
      {"a re-sort of the student file",
       [](ProgramState& st) {
         StudentOnFile first = ReadStudent(st, 1);
         first.record.SetName("Zeal Ann");
         WriteStudent(st, first);
         MoveIntoNameOrder(st, 1);  // Best Bo is record 1 now
       },
       1, "555-0102"},
      {"a pass over the whole file, the student changed",
       [](ProgramState& st) {
         RecordImage students(st.core.studentFile);
         StudentRecord r(students.View(2));
         r.SetPhone("555-0555");
         students.Write(2, r.Bytes());
         students.Commit(st.fs);
       },
       2, "555-0555"},
      {"the file replaced, the student elsewhere and changed",
       [this](ProgramState&) {
         ReplaceStudentFile({Pupil("Aaron Al", "1000", "555-0100"), Pupil("Able Ann", "1001", "555-0101"),
                             Pupil("Baker Bea", "1004", "555-0104"), Pupil("Best Bo", "1002", "555-0333")});
       },
       4, "555-0333"},
      {"the file replaced without the student",
       [this](ProgramState&) { ReplaceStudentFile({Pupil("Able Ann", "1001", "555-0101")}); }, 0, ""},
      {"a failed write of its own record",
       [](ProgramState& st) {
         StudentOnFile student = ReadStudent(st, 2);
         student.record.SetPhone("555-0444");
         fault_points::Arm(1, fault_points::Action::Fail);
         EXPECT_THROW(WriteStudent(st, student), FileError);
         fault_points::Disarm();
       },
       2, "555-0102"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReplaceStudentFile({Pupil("Able Ann", "1001", "555-0101"), Pupil("Best Bo", "1002", "555-0102"),
                        Pupil("Cole Cy", "1003", "555-0103")});
    // A lookup of the original protocol leaves Best Bo in the buffer.
    ShowOnScreen(s(), ReadStudent(s(), 2));
    c.change(s());
    std::vector<StudentRecord> before;
    for (std::uint32_t n = 1; n <= s().core.StudentCount; ++n) before.push_back(OnFileAt(n));

    const StudentOnFile held = ShownStudent(s());
    EXPECT_EQ(held.recordNo, c.heldAt);
    EXPECT_EQ(BufferHoldsStudent(s(), Pupil("Best Bo", "1002", "")), c.heldAt != 0);
    if (c.heldAt != 0) {
      EXPECT_EQ(held.record, OnFileAt(c.heldAt));
      EXPECT_EQ(Trim(held.record.StudentID()), "1002");
      EXPECT_EQ(Trim(held.record.Phone()), c.phone);
    }

    // A routine of the original protocol writes through the buffer: only
    // the buffer's own student changes on file.
    s().core.CurrentRecord.SetPhone("555-0999");
    WriteCurrentRecord(s());
    for (std::uint32_t n = 1; n <= before.size(); ++n) {
      SCOPED_TRACE(n);
      if (n == c.heldAt) {
        EXPECT_EQ(Trim(OnFileAt(n).Phone()), "555-0999");
        EXPECT_EQ(Trim(OnFileAt(n).StudentID()), "1002");
      } else {
        EXPECT_EQ(OnFileAt(n), before[n - 1]);
      }
    }
  }
}

}  // namespace
}  // namespace kvt::test
