// The logs never throw: a line no log takes is counted in the program
// state, the first failure kept as it was met, and the next line that can
// be written is written.

#include "core/services/LogLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/records/DataLog.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "platform/fs/FaultPoints.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

// One way of writing a log line, with the file it ends up in. The path is worked out from the
// state, because each test run has its own base folder.
struct LogCase {
  const char* name;
  std::function<void(ProgramState&, const std::string&)> write;
  std::function<std::string(const ProgramState&)> path;
};

// The plain and the dated writer share the master log's file, yet both are listed, since each must
// pass over a failure on its own.
std::vector<LogCase> Logs() {
  return {
      {"master log", WriteMasterLog, [](const ProgramState& s) { return MasterLogPath(s); }},
      {"master log, dated", WriteMasterLogDated, [](const ProgramState& s) { return MasterLogPath(s); }},
      {"start-up trace", Trace, [](const ProgramState& s) { return s.BasePath() + kStartUpLog; }},
      {"data log", WriteDataLog, [](const ProgramState&) { return std::string(kDataLogFile); }},
  };
}

// Compares just the end of a line, so whatever a log puts before the text does not matter. The
// size check comes first because the subtraction would wrap around on a shorter text.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A fresh state for each log starts the failure count at 0. The start-up log is created before the
// fault is armed, so the first fault point met belongs to the line being written.
TEST(LogLine, EveryLogPassesAFailedLineOverCountsItAndWritesTheNext) {
  for (const LogCase& log : Logs()) {
    SCOPED_TRACE(log.name);
    TestState t;
    ProgramState& s = t.s();
    CreateStartUpLog(s);
    fault_points::Arm(1, fault_points::Action::Fail);
    EXPECT_NO_THROW(log.write(s, "lost line"));
    const bool reached = fault_points::Passed() >= 1;
    fault_points::Disarm();
    // Without this check the test could pass with no fault met at all, proving nothing about a
    // failed line.
    ASSERT_TRUE(reached) << "the line went through no fault point";
    EXPECT_EQ(s.core.logFailures.count, 1u);
    EXPECT_NE(s.core.logFailures.first.find("Error "), std::string::npos) << s.core.logFailures.first;
    const std::string first = s.core.logFailures.first;

    log.write(s, "kept line");
    EXPECT_EQ(s.core.logFailures.count, 1u) << "a line written counts nothing";
    const std::vector<std::string> lines = t.LinesIfAny(log.path(s));
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(EndsWith(lines.back(), "kept line")) << lines.back();
    for (const std::string& line : lines) EXPECT_EQ(line.find("lost line"), std::string::npos);

    // A second failure raises the count to 2 but must not replace the text of the first.
    FailsAtFaultPoint(1, [&] { log.write(s, "lost again"); });
    EXPECT_EQ(s.core.logFailures.count, 2u);
    EXPECT_EQ(s.core.logFailures.first, first) << "the first failure is the one kept";
  }
}

TEST(LogLine, WriteLogLineSaysWhetherTheLogTookTheLineAndLetsOtherErrorsThrough) {
  TestState t;
  ProgramState& s = t.s();
  const std::string log = s.BasePath() + "some.log";
  EXPECT_TRUE(AppendLogLine(s, log, "one"));
  fault_points::Arm(1, fault_points::Action::Fail);
  EXPECT_FALSE(AppendLogLine(s, log, "two"));
  fault_points::Disarm();
  EXPECT_EQ(t.Lines(log), std::vector<std::string>{"one"});
  // Failed file work is turned into a count, but a logic_error is a programming mistake and must
  // reach the caller. It is not counted either, so the count stays at the 1 from line "two".
  EXPECT_THROW(WriteLogLine(s, [] { throw std::logic_error("not a file error"); }), std::logic_error);
  EXPECT_EQ(s.core.logFailures.count, 1u);
}

// Keeping the trace under the host's name, failed at any point: the start
// goes on, tracing ends, and what was traced is under one of the two names.
TEST(LogLine, KeepingTheStartUpLogNeverThrows) {
  TestState t;
  ProgramState& s = t.s();
  s.core.sharing.HostName = "H1";
  const std::string log = s.BasePath() + kStartUpLog, kept = s.BasePath() + "StartUpLog.H1.txt";
  bool reached = true;
  // Each round fails one fault point further on. The loop ends after the round in which fewer than
  // n points were passed, which is also the run where nothing failed.
  for (std::uint64_t n = 1; reached; ++n) {
    SCOPED_TRACE("failing point " + std::to_string(n));
    // A copy kept in an earlier round would otherwise supply the "traced" line and hide a loss in
    // this one.
    if (t.Exists(kept)) s.fs.Kill(kept);
    CreateStartUpLog(s);
    Trace(s, "traced");
    fault_points::Arm(n, fault_points::Action::Fail);
    EXPECT_NO_THROW(KeepStartUpLog(s));
    reached = fault_points::Passed() >= n;
    fault_points::Disarm();
    EXPECT_FALSE(TracingOn(s));
    // A failure may strike before or after the log changes its name, so the lines of both files
    // are gathered before looking for the traced one.
    std::vector<std::string> lines = t.LinesIfAny(kept);
    for (const std::string& line : t.LinesIfAny(log)) lines.push_back(line);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "traced"), lines.end()) << "the trace is lost";
  }
}

}  // namespace
}  // namespace kvt::test
