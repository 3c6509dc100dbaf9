// The start-up trace through its one open handle: every line is in the
// file as soon as it is traced, and once the log is kept under the host's
// name the trace goes on in a new StartUp.log, never into the kept copy.

#include "core/services/StartUpTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestState.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

TEST(StartUpTrace, LinesReachTheFileAtOnceAndAKeptLogTakesNoMore) {
  TestState t;
  ProgramState& s = t.s();
  const std::string log = s.BasePath() + kStartUpLog, kept = s.BasePath() + "StartUpLog.H1.txt";
  CreateStartUpLog(s);
  Trace(s, "first");
  Trace(s, "second");
  EXPECT_EQ(t.Lines(log), (Lines{"first", "second"})) << "read while the handle is open";
  s.core.sharing.HostName = "H1";
  KeepStartUpLog(s);
  EXPECT_FALSE(s.startup.StartUpLogOn);
  Trace(s, "not traced");
  TraceAlways(s, "after");
  ASSERT_GE(t.Lines(kept).size(), 2u);
  EXPECT_EQ(t.Lines(kept)[0], "first");
  for (const std::string& line : t.Lines(kept)) EXPECT_NE(line, "after");
  EXPECT_EQ(t.Lines(log), (Lines{"after"}));
  // Made afresh, the log starts empty again.
  CreateStartUpLog(s);
  Trace(s, "again");
  EXPECT_EQ(t.Lines(log), (Lines{"again"}));
}

}  // namespace
}  // namespace kvt::test
