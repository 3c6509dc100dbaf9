// The consequence mask written to the student the editor opened for, and
// the delete behind the verification code.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/services/ChangeRequests.h"
#include "core/records/OpenFiles.h"
#include "core/services/MasterLog.h"
#include "roster/ConsequenceMask.h"
#include "roster/StudentDelete.h"
#include "tests/roster/RosterFixture.h"

namespace kvt::test {
namespace {

class MaskAndDeleteTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    s().ports.sharing.postBioChange = [this](ProgramState& st, const std::string& letter, std::string& value) {
      bio.push_back(letter + RequestStudentText(st.core.CurrentRecord) + value);
    };
  }
  Lines bio;
};

TEST_F(MaskAndDeleteTest, MaskBitsAreTheCheckedStages) {
  std::array<bool, 8> checked{};
  checked[1] = checked[2] = checked[4] = true;
  EXPECT_EQ(MaskOfStages(checked), 22);
  checked[0] = true;  // bit 0 is never set
  EXPECT_EQ(MaskOfStages(checked), 22);
  EXPECT_EQ(MaskOfStages({}), 0);
  EXPECT_TRUE(StageInMask(22, 4));
  EXPECT_FALSE(StageInMask(22, 3));
}

TEST_F(MaskAndDeleteTest, TheMaskGoesToTheOpenedStudentWhateverTheBufferHolds) {
  const StudentRecord opened = OnFile(2);
  // An analysis scan left Cole in the buffer.
  ReadCurrentRecord(s(), 3);
  const StudentRecord cole = s().core.CurrentRecord;
  EXPECT_EQ(WriteConsequenceMask(s(), 2, opened, 22), 2u);
  EXPECT_EQ(OnFile(2).ConsequenceMask(), 22);
  EXPECT_EQ(OnFile(3).Bytes(), cole.Bytes());
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), cole.Bytes());

  // The file was put in order since: record 2 is someone else now.
  Students({OnFile(1), PupilRecord({.name = "Aaron Al"}, "S9"), OnFile(2), OnFile(3)});
  EXPECT_EQ(WriteConsequenceMask(s(), 2, opened, 6), 3u);
  EXPECT_EQ(OnFile(3).ConsequenceMask(), 6);
  EXPECT_EQ(OnFile(2).ConsequenceMask(), 0xFE);

  StudentRecord gone = opened;
  gone.SetStudentID("S77");
  EXPECT_EQ(WriteConsequenceMask(s(), 2, gone, 6), 0u);
}

TEST_F(MaskAndDeleteTest, TheCodeIsAskedMaskedAndWrongTriesRunOut) {
  s().core.site.VerificationCode = "Tulip";
  t.host().AnswerInput("tulip");
  t.host().AnswerInput("tulip");
  t.host().AnswerInput("Tulip");
  EXPECT_EQ(AskDeleteCode(s(), "Bob Baker"), CodeAnswer::Wrong);
  EXPECT_EQ(AskDeleteCode(s(), "Bob Baker"), CodeAnswer::Wrong);
  EXPECT_EQ(AskDeleteCode(s(), "Bob Baker"), CodeAnswer::Right);
  for (const headless::InputRecord& input : t.host().Inputs()) EXPECT_TRUE(input.request.masked);
  s().roster.DeleteCodeFailures = 2;
  t.host().AnswerInput("nope");
  EXPECT_EQ(AskDeleteCode(s(), "Bob Baker"), CodeAnswer::TriesUsedUp);
  EXPECT_EQ(AskDeleteCode(s(), "Bob Baker"), CodeAnswer::TriesUsedUp) << "not asked again";
  EXPECT_EQ(t.host().Inputs().size(), 4u);
  const std::string log = t.Read(MasterLogPath(s()));
  EXPECT_NE(log.find("wrong verification code"), std::string::npos);
  EXPECT_EQ(log.find("tulip"), std::string::npos) << "no code is logged";
  EXPECT_EQ(log.find("nope"), std::string::npos);
}

TEST_F(MaskAndDeleteTest, ADeletedStudentLeavesTheListWithItsExceptionLineAndRequest) {
  Share("Editor");
  EXPECT_TRUE(MayDeleteStudents(s()));
  DeleteStudentRecord(s(), 2, OnFile(2));
  EXPECT_EQ(s().core.StudentCount, 2u);
  EXPECT_EQ(s().core.CurrentRecordNo, 0u);
  EXPECT_EQ(OnFile(1).NameTrimmed(), "Adams Amy");
  EXPECT_EQ(OnFile(2).NameTrimmed(), "Cole Cy");
  EXPECT_EQ(OnFile(3).NameTrimmed(), kEndMarkerName);
  EXPECT_EQ(bio, Lines{"X[S2]S2"});
  EXPECT_EQ(t.Lines("exceptions.tmp"),
            Lines{DayCodeOf(kToday) + "," + Padded("S2", 10) + "," + Padded("Baker Bob", 28)});
  Share("Subscribe");
  EXPECT_FALSE(MayDeleteStudents(s()));
}

// The count after a delete stops at the last student, whatever else the
// order pass met in the file or the screen's close counted already.
struct DeleteCountCase {
  const char* what;
  std::vector<std::string> names;  // IDs S1.. in this order; "" a deleted record
  std::uint32_t deleteNo;
  bool closeCountsAfresh;
  std::vector<std::string> students;  // records 1..j afterwards
};

class DeleteCount : public MaskAndDeleteTest, public ::testing::WithParamInterface<DeleteCountCase> {};

TEST_P(DeleteCount, JStopsAtTheLastStudent) {
  const DeleteCountCase& c = GetParam();
  std::vector<StudentRecord> records;
  for (std::size_t k = 0; k < c.names.size(); ++k) {
    const std::string name = c.names[k].empty() ? std::string(kEndMarkerName) : c.names[k];
    const bool twin = k > 0 && c.names[k] == c.names[k - 1];  // the same student twice
    records.push_back(PupilRecord({.name = name}, "S" + std::to_string(twin ? k : k + 1)));
  }
  Students(records);
  if (c.closeCountsAfresh) s().ports.recordScreen.closeRecordScreen = [](ProgramState& st) { CountStudents(st); };
  DeleteStudentRecord(s(), c.deleteNo, OnFile(c.deleteNo));
  std::vector<std::string> students;
  for (std::uint32_t n = 1; n <= s().core.StudentCount; ++n) students.push_back(OnFile(n).NameTrimmed());
  EXPECT_EQ(students, c.students) << c.what;
  EXPECT_TRUE(OnFile(s().core.StudentCount + 1).IsEndMarker()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    MaskAndDeleteTest, DeleteCount,
    ::testing::Values(
        DeleteCountCase{"only the deleted one", {"Adams Amy", "Baker Bob", "Cole Cy"}, 2, false, {"Adams Amy", "Cole Cy"}},
        // A twin arrived by a request after the opening; the pass deletes it.
        DeleteCountCase{"a twin the pass deletes",
                        {"Adams Amy", "Baker Bob", "Baker Bob", "Cole Cy"},
                        4,
                        false,
                        {"Adams Amy", "Baker Bob"}},
        // A run cut before its order pass left a deleted record among the students.
        DeleteCountCase{"an earlier deleted record", {"Adams Amy", "", "Baker Bob", "Cole Cy"}, 3, false, {"Adams Amy", "Cole Cy"}},
        // The screen's close reopened this year's files and counted them.
        DeleteCountCase{"a close that counted afresh", {"Adams Amy", "Baker Bob", "Cole Cy"}, 3, true, {"Adams Amy", "Baker Bob"}}),
    [](const ::testing::TestParamInfo<DeleteCountCase>& paramInfo) {
      std::string name;
      bool upper = true;
      for (const char* p = paramInfo.param.what; *p; ++p) {
        if (*p == ' ') {
          upper = true;
        } else {
          name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
          upper = false;
        }
      }
      return name;
    });

}  // namespace
}  // namespace kvt::test
