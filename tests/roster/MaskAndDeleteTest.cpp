// The consequence mask written to the student the editor opened for, and
// the delete behind the verification code.

#include <gtest/gtest.h>

#include "core/services/ChangeRequests.h"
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
  EXPECT_EQ(s().core.registers.j, 2u);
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

}  // namespace
}  // namespace kvt::test
