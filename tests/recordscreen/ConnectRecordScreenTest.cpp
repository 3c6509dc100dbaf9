// The record screen's connect fills its port but for the notes window of
// an entry line (later work) and makes its window known; the main window's
// Student Record and Video reach the screen.

#include <gtest/gtest.h>

#include "recordscreen/ConnectRecordScreen.h"
#include "tests/core/PortCheck.h"
#include "tests/recordscreen/RecordScreenFixture.h"

namespace kvt::test {
namespace {

class ConnectRecordScreenTest : public RecordScreenFixture {};

TEST_F(ConnectRecordScreenTest, FillsTheMembersOfItsScreen) {
  Screen();
  EXPECT_EQ(Unfilled(s().ports.recordScreen.Members()), std::vector<std::string>{"showLineNote"});
  EXPECT_TRUE(s().forms->Registered("frmVideo"));
  Load(RecordBuilder().History({Inf('B', 1)}).Build());
  s().ports.recordScreen.video(s());
  EXPECT_TRUE(Screen().Visible());
  EXPECT_EQ(Cell(1, 6), "Late to class");
}

}  // namespace
}  // namespace kvt::test
