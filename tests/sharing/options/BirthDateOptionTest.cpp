/*
 * Checks how switching the phone field to a date of birth and back changes the words in the core
 * state and the marker files on disk. StartUsingDOB and StopUsingDOB act on one program state, so
 * a test sees what a sequence of calls leaves. Files() condenses the three markers into one
 * string, so a single comparison catches a stale marker as well as a missing one.
 */
#include <gtest/gtest.h>

#include <string>

#include "sharing/options/BirthDateOption.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

class BirthDateOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.s().fs.MkDir("c:\\share");
    t.s().core.sharing.SetSharedFolder("c:\\share\\");
  }
  // Which of dob.dat (local), dob.dat and dob.off (shared) are there.
  std::string Files() {
    // With a shared folder set, a start gives "LD-" and a stop gives "--O".
    return std::string(t.Exists("dob.dat") ? "L" : "-") + (t.Exists("c:\\share\\dob.dat") ? "D" : "-") +
           (t.Exists("c:\\share\\dob.off") ? "O" : "-");
  }
  test::TestState t;
};

TEST_F(BirthDateOptionTest, StartAndStopLeaveTheirWordsAndMarkers) {
  StartUsingDOB(t.s());
  EXPECT_TRUE(t.s().core.BirthDateInPhone);
  EXPECT_EQ(t.s().core.PhoneWord, "D.O.B");
  EXPECT_EQ(t.s().core.LongPhoneWord, "Date of Birth");
  EXPECT_EQ(Files(), "LD-");
  StopUsingDOB(t.s());
  EXPECT_FALSE(t.s().core.BirthDateInPhone);
  EXPECT_EQ(t.s().core.PhoneWord, "Phone");
  EXPECT_EQ(t.s().core.LongPhoneWord, "Student Phone Number");
  EXPECT_EQ(Files(), "--O");
  StartUsingDOB(t.s());
  EXPECT_EQ(Files(), "LD-") << "dob.off renamed back";
}

TEST_F(BirthDateOptionTest, TheChoiceJustMadeWinsOverBothSharedMarkers) {
  t.Write("c:\\share\\dob.dat", "");
  t.Write("c:\\share\\dob.off", "");
  StopUsingDOB(t.s());
  EXPECT_EQ(Files(), "--O");
  t.Write("c:\\share\\dob.dat", "");
  StartUsingDOB(t.s());
  EXPECT_EQ(Files(), "LD-");
}

TEST_F(BirthDateOptionTest, AloneOnlyTheDataFolderHasTheMarker) {
  t.s().core.sharing.SetSharedFolder("");
  StartUsingDOB(t.s());
  EXPECT_EQ(Files(), "L--");
}

TEST_F(BirthDateOptionTest, AMarkerThatCannotBeWrittenIsToldAndTheWordsStillChange) {
  t.s().core.sharing.SetSharedFolder("c:\\gone\\");
  // The queued OK must be used up by a message box, which the zero pending answers below confirm.
  t.host().AnswerMessage(ui::MsgResult::OK, "c:\\gone");
  StartUsingDOB(t.s());
  EXPECT_EQ(t.s().core.PhoneWord, "D.O.B");
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt
