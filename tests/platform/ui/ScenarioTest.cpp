// The scenario runner: its file format, and end-to-end runs of the tiny
// test window, each a row of the table (a folder under
// tests/fixtures/scenarios with its scenario, transcript and data).

#include "tests/support/TempFolder.h"
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/ScenarioCase.h"
#include "platform/headless/ScenarioRunner.h"
#include "tests/platform/ui/TinyProgram.h"

namespace kvt::headless {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(__FILE__).parent_path() / ".." / ".." / "fixtures" / "scenarios";

ProgramRegistry Programs() {
  ProgramRegistry programs;
  programs.Register("Tiny", ui::test::RunTiny);
  return programs;
}

TEST(ScenarioFile, WordsQuotesAndEscapes) {
  const auto words = SplitWords(R"(set frmX.Text1 "two words \"q\" \\ \r\n" tail)");
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::vector<std::string>{"set", "frmX.Text1", "two words \"q\" \\ \r\n", "tail"}));
  EXPECT_FALSE(SplitWords(R"(type x "open)"));
  EXPECT_EQ(SplitWords(R"(note "")")->back(), "");
}

TEST(ScenarioFile, BadLinesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
  const std::vector<Case> cases{
      {"click frmMain.Command6\nfly frmMain\n", 2},
      {"# comment\n\nclick\n", 3},
      {"set frmMain.Text1\n", 1},
      {"type frmMain.Text1 \"open\n", 1},
      {"start 2021-02-30 08:00:00\n", 1},
      {"expect frmMain.Caption is \"x\"\n", 1},
  };
  for (const auto& c : cases) {
    try {
      ParseScenario(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
    }
  }
}

TEST(ScenarioFile, HeaderLines) {
  const auto s = ParseScenario("program KVT\r\nstart 2021-09-13T07:45\r\nadvance 1\r\n");
  EXPECT_EQ(s.program, "KVT");
  ASSERT_TRUE(s.start);
  EXPECT_EQ(DateTimeText(*s.start), "2021-09-13 07:45:00");
  ASSERT_EQ(s.steps.size(), 1u);
  EXPECT_EQ(s.steps[0].line, 3);
  EXPECT_EQ(s.steps[0].verb, "advance");
}

class EndToEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(EndToEnd, TranscriptAndDataAsExpected) {
  const fs::path work = kvt::test::MakeTempFolder("kvt-scenario-" + std::string(GetParam()));
  const auto result = RunScenarioCase(kCases / GetParam(), Programs(), work);
  EXPECT_TRUE(result.passed) << result.report;
  if (result.passed) fs::remove_all(work);
}

// A row per scenario; later issues add theirs.
INSTANTIATE_TEST_SUITE_P(Tiny, EndToEnd,
                         ::testing::Values("tiny-basic", "tiny-unexpected-box", "tiny-modal-left-open",
                                           "tiny-failed-expect", "tiny-cancel-timer-goes-on"));

TEST(ScenarioRun, UnknownProgramAndOutcomes) {
  const auto none = RunScenarioText("click frmX.Command1\n", Programs(), RunOptions{"Nope", {}, {}, {}});
  EXPECT_EQ(none.end, RunEnd::Failed);
  EXPECT_NE(none.transcript.find("no program named \"Nope\""), std::string::npos);

  const auto running = RunScenarioText("program Tiny\nset frmTiny.Text1 \"a\"\n", Programs(), {});
  EXPECT_EQ(running.end, RunEnd::StillRunning);
  EXPECT_TRUE(running.Passed());
  EXPECT_NE(running.transcript.find("end: running; open: frmTiny\n"), std::string::npos);

  // A user action no user could do is a failed step, not a crash.
  const auto refused = RunScenarioText("program Tiny\nclick frmChild.cmdOK\n", Programs(), {});
  EXPECT_EQ(refused.end, RunEnd::Failed);
  EXPECT_NE(refused.transcript.find("FAILED at line 2: cannot click frmChild.cmdOK: its form is not loaded"),
            std::string::npos)
      << refused.transcript;

  // The program's own error it did not trap.
  const auto error = RunScenarioText("program Tiny\nclick frmTiny.cmdBroken\nnote \"not reached\"\n", Programs(), {});
  EXPECT_EQ(error.end, RunEnd::Error);
  EXPECT_NE(error.transcript.find("end: ERROR at line 2: Invalid procedure call or argument: frmTiny.List1 RemoveItem 99\n"),
            std::string::npos)
      << error.transcript;
}

}  // namespace
}  // namespace kvt::headless
