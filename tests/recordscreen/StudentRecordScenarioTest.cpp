// KVT headless on the sample school: Student Record on the main window,
// a name typed, the record screen's labels and grid, Close.

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/headless/ScenarioCase.h"
#include "programs/scenario/ProgramTable.h"
#include "tests/support/TempFolder.h"

namespace kvt::headless {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "recordscreen";

TEST(StudentRecordScenario, NameTypedShowsTheRecordScreen) {
  ProgramRegistry programs;
  RegisterScenarioPrograms(programs);
  const fs::path work = kvt::test::MakeTempFolder("kvt-recordscreen-scenario");
  const auto result = RunScenarioCase(kCases / "student-record", programs, work);
  EXPECT_TRUE(result.passed) << result.report;
  if (result.passed) fs::remove_all(work);
}

}  // namespace
}  // namespace kvt::headless
