// KVT headless on the sample school: each of the main window's three print
// buttons opens the task manager, boxes are set, Print Tasks runs, and the
// transcript holds the boxes, the notices and the printed pages.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/headless/ProgramContext.h"
#include "platform/headless/ScenarioCase.h"
#include "programs/scenario/ProgramTable.h"
#include "tests/support/ScenarioRows.h"
#include "tests/support/TempFolder.h"

namespace kvt::headless {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "printing";

class PrintingCase : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintingCase, TranscriptAndDataAsExpected) {
  kvt::test::ExpectScenarioPasses(kCases, GetParam(), kvt::test::KvtPrograms());
}

INSTANTIATE_TEST_SUITE_P(Rows, PrintingCase,
                         ::testing::Values("detention-slips", "attendance-lists", "thirty-day-reports"), kvt::test::ScenarioRowName);

}  // namespace
}  // namespace kvt::headless
