// KVT headless on the sample school: each of the main window's three print
// buttons opens the task manager, boxes are set, Print Tasks runs, and the
// transcript holds the boxes, the notices and the printed pages.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/headless/ProgramContext.h"
#include "platform/headless/ScenarioCase.h"
#include "platform/headless/tool/ProgramTable.h"
#include "tests/support/TempFolder.h"

namespace kvt::headless {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "printing";

class PrintingCase : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintingCase, TranscriptAndDataAsExpected) {
  ProgramRegistry programs;
  programs.Register("KVT", RunKvtHeadless);
  const fs::path work = kvt::test::MakeTempFolder(std::string("kvt-printing-") + GetParam());
  const auto result = RunScenarioCase(kCases / GetParam(), programs, work);
  EXPECT_TRUE(result.passed) << result.report;
  if (result.passed) fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Rows, PrintingCase,
                         ::testing::Values("detention-slips", "attendance-lists", "thirty-day-reports"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                           std::string name = row.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace kvt::headless
