/*
 * Checks that the launcher starts the KVT program in the folder it is given and reports by exit
 * code whether the start was accepted. Two tests call RunLauncher directly on a recording shell
 * and read the result as a return value. The third goes through the program registry, where the
 * same result arrives as a ProgramEnded exception.
 */
#include "launcher/Launcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/HeadlessHost.h"
#include "platform/headless/ProgramContext.h"
#include "platform/shell/EndProgram.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Forms.h"
#include "programs/scenario/ProgramTable.h"

namespace kvt {
namespace {

const std::filesystem::path kProgramFolder = "/opt/kvt/program";

TEST(Launcher, StartsTheMainProgramOfItsOwnFolderByPathWithNoArguments) {
  RecordingShell shell;
  EXPECT_EQ(RunLauncher(shell, kProgramFolder), 0);
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0], std::vector<std::string>{"/opt/kvt/program/KVT"});
}

TEST(Launcher, AProgramThatCannotStartEndsTheLauncherWithAnError) {
  RecordingShell shell;
  shell.acceptStart = false;
  EXPECT_EQ(RunLauncher(shell, kProgramFolder), 1);
  // The refused start is recorded too, and a single entry shows that it is not tried again.
  EXPECT_EQ(shell.started.size(), 1u);
}

// KVTkb as the scenario runner starts it: on the recording shell, it
// starts KVT and ends without a window.
TEST(Launcher, RunsHeadlessFromTheProgramTable) {
  const DateTime start{Date{2021, 9, 15}, 10, 0, 0};
  FakeClock clock{start};
  RecordingShell shell;
  headless::HeadlessHost host(clock, shell);
  ui::Forms forms(host);
  headless::ProgramContext context(host, forms, clock, shell, kProgramFolder, "/tmp", start);
  headless::ProgramRegistry programs;
  headless::RegisterScenarioPrograms(programs);
  const headless::ProgramEntry* launcher = programs.Find("kvtkb");
  ASSERT_NE(launcher, nullptr);
  try {
    (*launcher)(context);
    // Reached if the entry returns normally, which counts as a failure: ending by exception is the
    // expected way out.
    FAIL() << "the launcher did not end";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.ExitCode(), 0);
  }
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0], std::vector<std::string>{"/opt/kvt/program/KVT"});
}

}  // namespace
}  // namespace kvt
