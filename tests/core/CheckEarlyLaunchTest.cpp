/*
 * Starts the program on August 2 with a start date of August 8 and checks what CheckEarlyLaunch
 * asks, writes and logs. A yes makes today the start date in memory and in NZ.dat, and then pushes
 * NZ.dat to the shared folder if sharing.txt names one; a no ends the program with nothing changed
 * but the start-up trace. The prompts are replaced by functions that record their text and return
 * a set answer, so they must be in place before Run.
 */
#include <gtest/gtest.h>

#include "core/calendar/CheckEarlyLaunch.h"
#include "core/services/MasterLog.h"
#include "platform/shell/EndProgram.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

using test::StateOptions;

class EarlyLaunch : public ::testing::Test {
 protected:
  // Six days before the start date that SetUp writes, so the check has a reason to ask.
  EarlyLaunch() : t(StateOptions{DateOrder::MonthFirst, DateTime{Date{2021, 8, 2}, 9, 30, 0}}) {}
  void SetUp() override {
    t.Write("NZ.dat", "8/8/2021\r\n");
    // The date stands both in the file and in memory, and the tests check that the two change
    // together or not at all.
    t.s().core.StartUpDate = "8/8/2021";
    t.s().startup.StartUpLogOn = true;
    prompts.askYesNo = [this](const std::string& prompt, const std::string& title) {
      asked.push_back({prompt, title});
      return answer;
    };
    prompts.tell = [this](const std::string& text) { told.push_back(text); };
  }
  // The reason the program ended, or "" when the check returned.
  std::string Run() { return test::EndReason([this] { CheckEarlyLaunch(t.s(), prompts); }).value_or(""); }
  std::vector<std::string> MasterLog() { return t.LinesIfAny(MasterLogPath(t.s())); }

  test::TestState t;
  EarlyLaunchPrompts prompts;
  // Yes unless a test says otherwise, so the tests on sharing.txt go through the date change
  // first.
  bool answer = true;
  std::vector<std::pair<std::string, std::string>> asked;
  std::vector<std::string> told;
  // The lines of the start-up trace so far.
  std::vector<std::string> Trace() { return t.LinesIfAny(t.s().BasePath() + "StartUp.log"); }
};

TEST_F(EarlyLaunch, AsksWithTheSystemsWords) {
  answer = true;
  Run();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].second, "Please Note:");
  EXPECT_EQ(asked[0].first,
            "Please Note: This program is written to be used beginning August 8 of each year.\r\n\r\n"
            "We recommend that you wait until August 8 to install the program.\r\n\r\n"
            "If you need to begin before August 8, click YES below and your startup date will"
            " be changed to: 8/2/2021");
  const std::vector<std::string> trace = Trace();
  // The trace is written whatever the answer; the master log gets its line only after a yes.
  EXPECT_EQ(trace, std::vector<std::string>{"User has launched before 8/8/2021"});
}

TEST_F(EarlyLaunch, YesMakesTodayTheStartDate) {
  answer = true;
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(t.s().core.StartUpDate, "8/2/2021");
  EXPECT_EQ(t.Read("NZ.dat"), "8/2/2021\r\n");
  EXPECT_TRUE(t.Exists("setDataSince"));
  // The file is empty: its presence alone is the sign that it leaves behind.
  EXPECT_EQ(t.Read("setDataSince"), "");
  EXPECT_TRUE(t.Exists(t.s().BasePath() + "Master.kvt21.log"));
  EXPECT_EQ(MasterLog(), std::vector<std::string>{"8/2/2021      NZ.dat changed by subCheckEarlyLaunch was: "
                                                  "8/8/2021now: 8/2/2021"});
  EXPECT_TRUE(told.empty());
}

TEST_F(EarlyLaunch, NoEndsTheProgramAndTouchesNothing) {
  answer = false;
  EXPECT_EQ(Run(), "Please try again August 8");
  EXPECT_EQ(told, std::vector<std::string>{"Please try again August 8"});
  EXPECT_EQ(t.Read("NZ.dat"), "8/8/2021\r\n");
  EXPECT_EQ(t.s().core.StartUpDate, "8/8/2021");
  EXPECT_FALSE(t.Exists("setDataSince"));
  EXPECT_TRUE(MasterLog().empty());
}

TEST_F(EarlyLaunch, NoWindowToAskMeansNo) {
  // With no function to ask, the check must not take silence for consent and move the start date.
  prompts.askYesNo = nullptr;
  EXPECT_EQ(Run(), "Please try again August 8");
  EXPECT_EQ(t.Read("NZ.dat"), "8/8/2021\r\n");
}

TEST_F(EarlyLaunch, ArchivesAreNotChecked) {
  // With the data of an archived year the check returns before it asks, though today is still
  // before the start date.
  t.s().core.dataYear = ArchivedData(2020);
  EXPECT_EQ(Run(), "");
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(t.Read("NZ.dat"), "8/8/2021\r\n");
}

TEST_F(EarlyLaunch, YesPushesNZDatToTheSharedFolder) {
  std::filesystem::create_directories(t.root() / "share");
  // The folder is the second field and has no closing backslash, so the check has to add one to
  // reach NZ.dat in it.
  t.Write("sharing.txt", "pub,c:\\share\r\n");
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(t.Read("c:\\share\\NZ.dat"), "8/2/2021\r\n");
  const std::vector<std::string> log = MasterLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "8/2/2021      NZ.dat pushed to shared folder by subCheckEarlyLaunch");
}

TEST_F(EarlyLaunch, EmptySharingFileIsDeletedAndEndsTheProgram) {
  // The first field is empty, and that is enough for the file to count as empty, although a folder
  // follows.
  t.Write("sharing.txt", ",c:\\share\r\n");
  EXPECT_EQ(Run(), "sharing.txt was empty and deleted by sub CheckEarlyLaunch");
  EXPECT_FALSE(t.Exists("sharing.txt"));
  // The start date was changed before sharing.txt was read, and the end of the program does not
  // take it back.
  EXPECT_EQ(t.Read("NZ.dat"), "8/2/2021\r\n");
  const std::vector<std::string> log = MasterLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "8/2/2021      sharing.txt was empty and deleted by sub CheckEarlyLaunch");
}

TEST_F(EarlyLaunch, FileErrorTellsTheUserToCheckRights) {
  // The shared folder does not exist, so the push fails. The message names the data folder, and
  // the trace gets a second line after the one about the early launch.
  t.Write("sharing.txt", "pub,c:\\missing\\share\r\n");
  EXPECT_EQ(Run(), "Please check your access rights to c:\\kvt\\kvt21");
  EXPECT_EQ(told, std::vector<std::string>{"Please check your access rights to c:\\kvt\\kvt21"});
  const std::vector<std::string> trace = Trace();
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[1].rfind("Unable to create NZ.dat", 0), 0u);
}

}  // namespace
}  // namespace kvt
