/*
 * Checks that RelaunchMe closes the data files, starts the program and ends the run with
 * "relaunched", even when the start fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sharing/restart/RelaunchMe.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

RecordingShell& ShellOf(test::TestState& t) { return static_cast<RecordingShell&>(*t.s().shell); }

TEST(RelaunchMe, StartsTheProgramFileByItsPathAloneAndEnds) {
  test::TestState t;
  t.Write("maindata.dat", "");
  t.OpenDataFiles();
  EXPECT_EQ(test::EndReason([&] { RelaunchMe(t.s()); }), "relaunched");
  // One start with a single entry, the path: no arguments and no batch file.
  const std::vector<std::vector<std::string>> started = {{(t.root() / "kvt" / "KVT").string()}};
  EXPECT_EQ(ShellOf(t).started, started);
  EXPECT_FALSE(t.s().core.studentFile.IsOpen());
  EXPECT_FALSE(t.Exists("c:\\kvt\\myBatch.bat"));
}

TEST(RelaunchMe, AProgramThatWillNotStartIsToldAndTheRunStillEnds) {
  test::TestState t;
  ShellOf(t).acceptStart = false;
  // The answer is used up only if this message is shown, so no pending answers means the user was
  // told.
  t.host().AnswerMessage(ui::MsgResult::OK, "Please start KVT again yourself.");
  EXPECT_EQ(test::EndReason([&] { RelaunchMe(t.s()); }), "relaunched");
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt
