/*
 * Checks how one station takes a publisher seat from another in a shared folder. BumpPublisher
 * asks for the verification code, and on a match adds the taker's line to the holder's .off file
 * and removes the holder's .pub file, which is the seat. Wrong codes are counted in the sharing
 * state, so calls within one test build on each other. The last two tests make the bump fail or
 * end at one fault point after another and check which files are left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/MasterLog.h"
#include "core/services/SeatBump.h"
#include "platform/fs/TextFile.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

// Googletest builds a new fixture for each test, so the count of wrong codes and the files start
// afresh.
class SeatBumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.s().fs.MkDir("c:\\share");
    t.s().core.sharing.SetSharedFolder("c:\\share\\");
    t.Write("c:\\share\\Library.pub", "LIBPC\r\n");
    t.s().core.site.VerificationCode = "4711";
  }
  // Queues one answer for the code prompt before the call. Tests that expect no prompt, or a
  // cancelled one, call BumpPublisher directly.
  SeatBump Bump(const std::string& answer, const std::string& holder = "Library") {
    t.host().AnswerInput(answer, "Enter your verification code.");
    return BumpPublisher(t.s(), "c:\\share", holder, "Office");
  }
  // A missing .off file reads as no lines.
  std::vector<std::string> Off() {
    return t.Exists("c:\\share\\Library.off") ? t.Lines("c:\\share\\Library.off") : std::vector<std::string>{};
  }
  test::TestState t;
};

TEST_F(SeatBumpTest, TheRightCodeRemovesTheSeatAndAddsALineToTheHoldersOffFile) {
  t.Write("c:\\share\\Library.off", "Front\r\n");
  EXPECT_EQ(Bump("4711"), SeatBump::Bumped);
  EXPECT_FALSE(t.Exists("c:\\share\\Library.pub"));
  EXPECT_EQ(Off(), (std::vector<std::string>{"Front", "Office"}));
  EXPECT_NE(t.Read(MasterLogPath(t.s())).find("Publisher Library bumped off by Office"), std::string::npos);
}

TEST_F(SeatBumpTest, TheOffLineNamesTheLoggedOnUserWhenThereIsOne) {
  t.s().core.sharing.NetUserID = "amy";
  EXPECT_EQ(Bump("4711"), SeatBump::Bumped);
  EXPECT_EQ(Off(), (std::vector<std::string>{"amy"}));
}

// The seat file is already gone when BumpPublisher runs. That must not count as a failure, and the
// .off line is still written.
TEST_F(SeatBumpTest, ASeatAnotherStationRemovedAtTheSameMomentIsStillTaken) {
  t.host().AnswerInput("4711", "Enter your verification code.");
  t.s().fs.Kill("c:\\share\\Library.pub");
  EXPECT_EQ(BumpPublisher(t.s(), "c:\\share", "Library", "Office"), SeatBump::Bumped);
  EXPECT_EQ(Off(), (std::vector<std::string>{"Office"}));
}

TEST_F(SeatBumpTest, WrongCodesLeaveTheSeatAndRunOutWithoutAskingAgain) {
  // Uses up all tries but one; the empty answer after it is the last try and gives TriesUsedUp.
  // The call that follows has no answer queued and must not ask, so the number of inputs stays at
  // kSeatBumpTries.
  for (int i = 1; i < kSeatBumpTries; ++i) EXPECT_EQ(Bump("4712"), SeatBump::WrongCode);
  EXPECT_EQ(Bump(""), SeatBump::TriesUsedUp);
  EXPECT_EQ(BumpPublisher(t.s(), "c:\\share", "Library", "Office"), SeatBump::TriesUsedUp);
  EXPECT_EQ(t.host().Inputs().size(), static_cast<std::size_t>(kSeatBumpTries));
  EXPECT_TRUE(t.Exists("c:\\share\\Library.pub"));
  EXPECT_TRUE(Off().empty());
}

TEST_F(SeatBumpTest, NoCodeAnywhereAndANameThatIsNoStationTakeNothing) {
  t.s().core.site.VerificationCode.clear();
  // An empty answer must not match an empty stored code.
  EXPECT_EQ(Bump(""), SeatBump::WrongCode);
  t.s().core.site.VerificationCode = "4711";
  // A holder name with a path in it is turned down before the prompt, so no answer is queued.
  EXPECT_EQ(BumpPublisher(t.s(), "c:\\share", "..\\Library", "Office"), SeatBump::NotAsked);
  t.host().CancelInput("Enter your verification code.");
  EXPECT_EQ(BumpPublisher(t.s(), "c:\\share", "Library", "Office"), SeatBump::NotAsked);
  EXPECT_TRUE(t.Exists("c:\\share\\Library.pub"));
  // The wrong code alone counts as a failed try; the refused name and the cancelled prompt do not.
  EXPECT_EQ(t.s().core.sharing.SeatBumpFailures, 1);
}

// Every write, rename and removal of the bump failing in turn: the user is
// told, the seat stays, and the .off file is its old text or the new.
TEST_F(SeatBumpTest, AFailedWriteIsToldAndLeavesTheSeatWithAWholeOffFile) {
  t.Write("c:\\share\\Library.off", "Front\r\n");
  std::vector<std::string> told;
  t.host().SetMessageResponder([&](const ui::MessageRequest& q) {
    told.push_back(q.prompt);
    return ui::MsgResult::OK;
  });
  std::uint64_t n = 1;
  for (;; ++n) {
    t.host().AnswerInput("4711", "Enter your verification code.");
    // If the call were left by an exception, this value would remain and fail the check for Bumped
    // below.
    SeatBump result = SeatBump::NotAsked;
    // The loop ends at the first point the bump no longer reaches, when it has run through without
    // a failure.
    if (!test::FailsAtFaultPoint(n, [&] { result = BumpPublisher(t.s(), "c:\\share", "Library", "Office"); })) break;
    const std::vector<std::string> off = Off();
    EXPECT_TRUE(off == std::vector<std::string>{"Front"} || off == (std::vector<std::string>{"Front", "Office"}))
        << "point " << n;
    if (result == SeatBump::WriteFailed) {
      ASSERT_EQ(told.size(), 1u) << "point " << n;
      // The text stops at the dot so that it fits both the .pub and the .off file, whichever could
      // not be written.
      EXPECT_NE(told[0].find("c:\\share\\Library."), std::string::npos) << told[0];
      EXPECT_TRUE(t.Exists("c:\\share\\Library.pub")) << "point " << n;
    } else {
      // A failure that the bump gets past has to end as a full success.
      EXPECT_EQ(result, SeatBump::Bumped) << "point " << n;
    }
    told.clear();
    // Both files are put back, since the round may have changed either.
    t.Write("c:\\share\\Library.off", "Front\r\n");
    t.Write("c:\\share\\Library.pub", "LIBPC\r\n");
  }
  // Guards against a sweep that tests next to nothing: at least two points must have been reached.
  EXPECT_GT(n, 2u);
}

// Ended at any point: a seat that is gone always has the taker's line.
TEST_F(SeatBumpTest, AKilledBumpNeverLeavesAGoneSeatWithoutItsOffLine) {
  std::uint64_t n = 1;
  for (; test::EndsAtFaultPoint(n, [&] {
         t.host().AnswerInput("4711", "Enter your verification code.");
         BumpPublisher(t.s(), "c:\\share", "Library", "Office");
       });
       ++n) {
    // This holds only if the .off line is on disk before the seat is removed.
    if (!t.Exists("c:\\share\\Library.pub")) {
      EXPECT_EQ(Off(), (std::vector<std::string>{"Office"})) << "point " << n;
    }
    const std::vector<std::string> off = Off();
    EXPECT_TRUE(off.empty() || off == std::vector<std::string>{"Office"}) << "point " << n;
    // A line left from this round would satisfy the check in the next one, even if that bump had
    // written none.
    if (t.Exists("c:\\share\\Library.off")) t.s().fs.Kill("c:\\share\\Library.off");
    t.Write("c:\\share\\Library.pub", "LIBPC\r\n");
  }
  EXPECT_GT(n, 2u);
}

}  // namespace
}  // namespace kvt
