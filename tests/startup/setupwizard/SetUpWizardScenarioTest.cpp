// A new installation end to end, headless: the first start reaches the
// set-up wizard through the installation choices and drives it to Finish
// (tests/fixtures/startup/setup-wizard-finish); the next start runs on the
// files that run wrote and reaches the main window with the school's
// caption and the tables the wizard filled (setup-wizard-start).

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/services/UserTalk.h"
#include "platform/headless/ProgramContext.h"
#include "platform/headless/ScenarioCase.h"
#include "programs/scenario/ProgramTable.h"
#include "state/ProgramState.h"
#include "tests/support/ScenarioRows.h"
#include "tests/support/TempFolder.h"

namespace kvt::headless {
namespace {

namespace fs = std::filesystem;

const fs::path kWizardCases = fs::path(__FILE__).parent_path() / ".." / ".." / "fixtures" / "startup";

// KVT whose Utilities button says what the school's tables hold.
void RunKvtShowingTables(ProgramContext& ctx) {
  ProgramState& s = PrepareKvtHeadless(ctx);
  s.ports.maintenance.showUtilities = [](ProgramState& state) {
    std::string staff;
    for (const StaffRow& row : state.core.StaffTable) staff += row.key + row.code + " ";
    const SiteTables& site = state.core.site;
    Tell(state,
         "infractions " + site.InfractionCodes + " demerits " + site.InfractionDemerits + "\r" + "item 9 " +
             (site.InfractionNames.size() > 9 ? site.InfractionNames[9] : std::string("missing")) + "\r" +
             "stages " + site.ConsequenceTable[1][0] + ", " + site.ConsequenceTable[5][0] + ", " +
             site.ConsequenceTable[6][0] + "\r" + "grades " + state.core.kvt.GradeCodes + "\r" +
             "staff " + staff + "\r" + "students " + std::to_string(state.core.StudentCount),
         ui::MsgIcon::Information, "Tables");
  };
}

ProgramRegistry WizardPrograms() {
  ProgramRegistry programs;
  programs.Register("KVT", RunKvtHeadless);
  programs.Register("KVT-tables", RunKvtShowingTables);
  return programs;
}

TEST(SetUpWizardScenario, ANewInstallationSetsUpAndTheNextStartOpensTheSchool) {
  const fs::path first = kvt::test::MakeTempFolder("kvt-wizard-first");
  const auto finished = RunScenarioCase(kWizardCases / "setup-wizard-finish", WizardPrograms(), first);
  ASSERT_TRUE(finished.passed) << finished.report;

  // The second start's row: its steps, on the folders the first run left.
  const fs::path row = kvt::test::MakeTempFolder("kvt-wizard-row");
  for (const char* file : {"scenario.txt", "transcript.txt"}) {
    fs::copy_file(kWizardCases / "setup-wizard-start" / file, row / file);
  }
  fs::copy(first / "program", row / "program", fs::copy_options::recursive);
  fs::copy(first / "data", row / "data", fs::copy_options::recursive);
  const fs::path second = kvt::test::MakeTempFolder("kvt-wizard-second");
  const auto started = RunScenarioCase(row, WizardPrograms(), second);
  EXPECT_TRUE(started.passed) << started.report;
  if (started.passed) {
    for (const fs::path& p : {first, row, second}) fs::remove_all(p);
  }
}

}  // namespace
}  // namespace kvt::headless
