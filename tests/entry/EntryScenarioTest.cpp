// KVT headless on the sample school: Infractions and Minor Infractions on
// the main window, slips typed, Done, and the student record showing the
// new history rows; the transcript and the batch file are compared.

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

const fs::path kEntryCases = fs::path(__FILE__).parent_path() / ".." / "fixtures" / "entry";

class EntryCase : public ::testing::TestWithParam<const char*> {};

TEST_P(EntryCase, TranscriptAndDataAsExpected) {
  kvt::test::ExpectScenarioPasses(kEntryCases, GetParam(), kvt::test::KvtPrograms());
}

INSTANTIATE_TEST_SUITE_P(Rows, EntryCase, ::testing::Values("infraction-batch", "minor-batch"), kvt::test::ScenarioRowName);

}  // namespace
}  // namespace kvt::headless
