// KVT headless on the sample school: Infractions and Minor Infractions on
// the main window, slips typed, Done, and the student record showing the
// new history rows; the transcript and the batch file are compared.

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

const fs::path kEntryCases = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "entry";

class EntryCase : public ::testing::TestWithParam<const char*> {};

TEST_P(EntryCase, TranscriptAndDataAsExpected) {
  ProgramRegistry programs;
  programs.Register("KVT", RunKvtHeadless);
  const fs::path work = kvt::test::MakeTempFolder(std::string("kvt-entry-") + GetParam());
  const auto result = RunScenarioCase(kEntryCases / GetParam(), programs, work);
  EXPECT_TRUE(result.passed) << result.report;
  if (result.passed) fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Rows, EntryCase, ::testing::Values("infraction-batch", "minor-batch"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                           std::string name = row.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace kvt::headless
