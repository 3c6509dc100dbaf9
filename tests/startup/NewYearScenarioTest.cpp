// Headless starts of KVT at a new school year, each a row of fixture
// folders (tests/fixtures/startup/<case>), and what they leave in the
// program folder.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/headless/ScenarioCase.h"
#include "programs/scenario/ProgramTable.h"
#include "tests/support/ScenarioRows.h"
#include "tests/support/TempFolder.h"

namespace kvt::headless {
namespace {

namespace fs = std::filesystem;

const fs::path kNewYearCases = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "startup";

class NewYearCase : public ::testing::TestWithParam<const char*> {};

TEST_P(NewYearCase, TranscriptAndDataAsExpected) {
  kvt::test::ExpectScenarioPasses(kNewYearCases, GetParam(), kvt::test::KvtPrograms());
}

INSTANTIATE_TEST_SUITE_P(Rows, NewYearCase,
                         ::testing::Values("newyear-multidir", "newyear-shared-yes", "newyear-shared-no",
                                           "newyear-bump", "multidir-choice"), kvt::test::ScenarioRowName);

// Last year's list reaches the program folder too, and a redirecting
// pointer keeps its two lines.
TEST(NewYearFolderList, ProgramFolderCopyAndRedirectKept) {
  const fs::path work = kvt::test::MakeTempFolder("kvt-newyear-list");
  const auto result = RunScenarioCase(kNewYearCases / "newyear-multidir", kvt::test::KvtPrograms(), work);
  ASSERT_TRUE(result.passed) << result.report;
  EXPECT_EQ(kvt::test::ReadBytes(work / "program" / "multidir.txt"),
            "School A#c:\\kvt\\SchoolA\\kvt21\r\nParent Named Kvt20#c:\\kvt20\\kvt21\r\n"
            "Elsewhere#c:\\kvt20data\\other\r\nno folder here kvt20\r\n");
  EXPECT_EQ(kvt::test::ReadBytes(work / "program" / "KVTpath.txt"), "Redirect\r\nc:\\kvt\\where.txt\r\n");
  fs::remove_all(work);
}

}  // namespace
}  // namespace kvt::headless
