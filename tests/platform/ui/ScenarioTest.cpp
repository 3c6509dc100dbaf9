// The scenario runner: its file format, and end-to-end runs of the tiny
// test window, each a row of the table (a folder under
// tests/fixtures/scenarios with its scenario, transcript and data).

#include "tests/support/TempFolder.h"
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/ScenarioCase.h"
#include "platform/headless/ScenarioRunner.h"
#include "tests/platform/ui/TinyProgram.h"

namespace kvt::headless {
namespace {

namespace fs = std::filesystem;

// Follows a scenario from its text to its result. SplitWords and ParseScenario turn lines into
// steps, RunScenarioText plays the steps against a program found by name in the registry, and
// RunScenarioCase does so for a case folder and compares the transcript and the data left behind.
// The only program registered here is the tiny test window. The fixtures are found from the path
// of this source file, so the source tree has to be in place when the tests run.
const fs::path kCases = fs::path(__FILE__).parent_path() / ".." / ".." / "fixtures" / "scenarios";

ProgramRegistry Programs() {
  ProgramRegistry programs;
  programs.Register("Tiny", ui::test::RunTiny);
  return programs;
}

TEST(ScenarioFile, WordsQuotesAndEscapes) {
  // A raw string, so the backslashes reach SplitWords as written and it is SplitWords that turns
  // them into a quote, a backslash and a line end.
  const auto words = SplitWords(R"(set frmX.Text1 "two words \"q\" \\ \r\n" tail)");
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::vector<std::string>{"set", "frmX.Text1", "two words \"q\" \\ \r\n", "tail"}));
  // A quote left open gives no result at all, not the words before it.
  EXPECT_FALSE(SplitWords(R"(type x "open)"));
  // An empty pair of quotes is still a word, which lets a step pass an empty text.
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
  // Named after the case, so that the cases have folders of their own.
  const fs::path work = kvt::test::MakeTempFolder("kvt-scenario-" + std::string(GetParam()));
  const auto result = RunScenarioCase(kCases / GetParam(), Programs(), work);
  EXPECT_TRUE(result.passed) << result.report;
  // Kept after a failure, so the files the run left can be looked at.
  if (result.passed) fs::remove_all(work);
}

// A row per scenario; later issues add theirs.
INSTANTIATE_TEST_SUITE_P(Tiny, EndToEnd,
                         ::testing::Values("tiny-basic", "tiny-unexpected-box", "tiny-modal-left-open",
                                           "tiny-failed-expect", "tiny-cancel-timer-goes-on"));

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // Binary, so that the "\r\n" in the texts is written as given.
  std::ofstream(file, std::ios::binary) << text;
}

// A case on a base: the base's folders, the case's files over them, and
// each empty NAME.deleted taking NAME (a file or a folder) away.
TEST(ScenarioCase, ACaseOnABaseHoldsOnlyWhatDiffers) {
  const fs::path root = kvt::test::MakeTempFolder("kvt-scenario-overlay");
  const fs::path base = root / "bases" / "school", row = root / "cases" / "row";
  WriteFile(base / "program" / "KVTpath.txt", "c:\\kvt\\kvt21\r\n");
  WriteFile(base / "data" / "kept.dat", "base kept");
  WriteFile(base / "data" / "changed.dat", "base changed");
  WriteFile(base / "data" / "gone.dat", "base gone");
  WriteFile(base / "data" / "old" / "inside.dat", "base inside");
  // The path is relative to the case's own folder: from cases/row, two steps up and into
  // bases/school.
  WriteFile(row / "base.txt", "../../bases/school\r\n");
  WriteFile(row / "program" / "KVTpath.txt", "c:\\kvt\\kvt20\r\n");
  WriteFile(row / "data" / "changed.dat", "case changed");
  WriteFile(row / "data" / "new.dat", "");  // an empty file that is no marker
  WriteFile(row / "data" / "gone.dat.deleted", "");
  WriteFile(row / "data" / "old.deleted", "");
  WriteFile(row / "data" / "note.deleted", "not empty: an ordinary file");
  const std::string steps = "program Tiny\n";
  WriteFile(row / "scenario.txt", steps);
  // The expected transcript comes from a run of the same steps, so the outcome of this test rests
  // on the files.
  WriteFile(row / "transcript.txt", RunScenarioText(steps, Programs(), {}).transcript);
  WriteFile(row / "expected-data" / "kept.dat", "base kept");
  WriteFile(row / "expected-data" / "changed.dat", "case changed");
  WriteFile(row / "expected-data" / "new.dat", "");
  WriteFile(row / "expected-data" / "note.deleted", "not empty: an ordinary file");
  // These names must be gone after the run, and the markers are listed too, as they must not end
  // up in the data themselves.
  WriteFile(row / "absent.txt", "gone.dat\r\ngone.dat.deleted\r\nold\r\nold.deleted\r\n");

  const fs::path work = root / "work";
  const auto result = RunScenarioCase(row, Programs(), work);
  EXPECT_TRUE(result.passed) << result.report;
  std::ifstream pointer(work / "program" / "KVTpath.txt", std::ios::binary);
  std::string line;
  std::getline(pointer, line);
  // getline takes off only the "\n", so the "\r" is still there. The kvt20 line shows that the
  // case's file won over the base's.
  EXPECT_EQ(line, "c:\\kvt\\kvt20\r");
  EXPECT_TRUE(fs::exists(base / "data" / "gone.dat")) << "the base is never changed";

  WriteFile(row / "base.txt", "../../bases/nowhere\r\n");
  EXPECT_THROW(RunScenarioCase(row, Programs(), work), std::runtime_error);
  fs::remove_all(root);
}

TEST(ScenarioRun, UnknownProgramAndOutcomes) {
  // The text has no program line, so the name comes from the options. An unknown name is a failed
  // run with a line in the transcript, not an exception.
  const auto none = RunScenarioText("click frmX.Command1\n", Programs(), RunOptions{"Nope", {}, {}, {}});
  EXPECT_EQ(none.end, RunEnd::Failed);
  EXPECT_NE(none.transcript.find("no program named \"Nope\""), std::string::npos);

  const auto running = RunScenarioText("program Tiny\nset frmTiny.Text1 \"a\"\n", Programs(), {});
  EXPECT_EQ(running.end, RunEnd::StillRunning);
  // A scenario may stop with windows open: that is a pass, and the transcript names them.
  EXPECT_TRUE(running.Passed());
  EXPECT_NE(running.transcript.find("end: running; open: frmTiny\n"), std::string::npos);

  // A user action no user could do is a failed step, not a crash.
  const auto refused = RunScenarioText("program Tiny\nclick frmChild.cmdOK\n", Programs(), {});
  // frmChild is loaded only by the main window's button, which this scenario never clicks.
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
