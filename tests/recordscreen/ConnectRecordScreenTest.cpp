// The record screen's connect fills its port and makes its windows known;
// the main window's Student Record and Video reach the screen.

#include <gtest/gtest.h>

#include "recordscreen/ConnectRecordScreen.h"
#include "tests/core/PortCheck.h"
#include "tests/recordscreen/RecordScreenFixture.h"

namespace kvt::test {
namespace {

class ConnectRecordScreenTest : public RecordScreenFixture {};

TEST_F(ConnectRecordScreenTest, FillsTheMembersOfItsScreen) {
  Screen();
  EXPECT_EQ(Unfilled(s().ports.recordScreen.Members()), std::vector<std::string>{});
  EXPECT_TRUE(s().forms->Registered("frmVideo"));
  EXPECT_TRUE(s().forms->Registered("frmComments"));
  EXPECT_TRUE(s().forms->Registered("frmEditHistory"));
  EXPECT_TRUE(s().forms->Registered("frmEditInfraction"));
  EXPECT_TRUE(s().forms->Registered("frmEditTimeOut"));
  Load(RecordBuilder().History({Inf('B', 1)}).Build());
  // The screen shows the student it is given, whatever the buffer holds.
  const StudentOnFile student{s().core.CurrentRecordNo, s().core.CurrentRecord};
  s().core.CurrentRecord = StudentRecord();
  s().core.CurrentRecordNo = 0;
  s().ports.recordScreen.video(s(), student);
  EXPECT_TRUE(Screen().Visible());
  EXPECT_EQ(Cell(1, 6), "Late to class");
}

}  // namespace
}  // namespace kvt::test
