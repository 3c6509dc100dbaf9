// Headless starts of KVT on a machine without this year's data, each a
// row of fixture folders (tests/fixtures/startup/<case>).

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/headless/ScenarioCase.h"
#include "programs/scenario/ProgramTable.h"
#include "tests/support/ScenarioRows.h"

namespace kvt::headless {
namespace {

namespace fs = std::filesystem;

const fs::path kFirstLaunchCases = fs::path(__FILE__).parent_path() / ".." / ".." / "fixtures" / "startup";

class FirstLaunchCase : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstLaunchCase, TranscriptAndDataAsExpected) {
  kvt::test::ExpectScenarioPasses(kFirstLaunchCases, GetParam(), kvt::test::KvtPrograms());
}

INSTANTIATE_TEST_SUITE_P(Rows, FirstLaunchCase, ::testing::Values("first-launch-cancel", "upgrade-proceed"),
                         kvt::test::ScenarioRowName);

}  // namespace
}  // namespace kvt::headless
