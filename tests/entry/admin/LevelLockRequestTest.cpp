// The lock on level four set at another station reaches the Publisher and
// lands on the student locked, though another student has the same name.

#include <gtest/gtest.h>

#include "core/records/StudentFile.h"
#include "entry/admin/LevelActions.h"
#include "tests/sharing/requests/RequestFixture.h"

namespace kvt::test {
namespace {

std::vector<StudentRecord> TwoOfOneName() {
  return {RecordBuilder().Name("Lee Sam").StudentID("2001").ChangeMark('W').Build(),
          RecordBuilder().Name("Lee Sam").StudentID("2002").ChangeMark('W').Build(), Marker()};
}

class LevelLockRequest : public RequestTest {};

TEST_F(LevelLockRequest, ThePublisherLocksTheStudentLockedNotHisNamesake) {
  Publisher publisher(shareRoot, TwoOfOneName());
  Publisher editor(shareRoot, TwoOfOneName());  // another station's data folder on the same share
  editor.s().core.sharing.NetUserStatus = "Edit";
  editor.s().core.sharing.NetUserID = "amy";
  ReadCurrentRecord(editor.s(), 2);
  ASSERT_TRUE(ToggleLevelLock(editor.s(), false));
  EXPECT_EQ(editor.Record(2).FlagRegister(), "+?????");

  ASSERT_EQ(publisher.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(publisher.Record(2).FlagRegister(), "+?????");
  EXPECT_EQ(publisher.Record(1).FlagRegister(), "??????");
  EXPECT_TRUE(publisher.Answers("amy").empty());

  ReadCurrentRecord(editor.s(), 2);
  ASSERT_TRUE(ToggleLevelLock(editor.s(), true));
  ASSERT_EQ(publisher.Pass(), RequestPassEnd::Handled);
  EXPECT_EQ(publisher.Record(2).FlagRegister(), "??????");
  EXPECT_EQ(publisher.Record(1).FlagRegister(), "??????");
}

}  // namespace
}  // namespace kvt::test
