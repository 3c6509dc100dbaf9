// The rights test of a folder: its outcomes in the trace for a folder that
// allows everything, one that is missing, one where nothing may be created
// and one holding a Test file that cannot be removed; and the left-over
// shutdown log copied into the trace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/FileError.h"
#include "startup/diagnostics/FolderRights.h"
#include "startup/diagnostics/ShutDownLog.h"
#include "startup/frmMain.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

// Runs the rights test on four kinds of folder and compares what it traced, which messages it
// showed and which files it left. RunRightsTest prepares the folder, swaps single file operations
// for ones that throw, and returns its findings in this struct, so that they outlive the test
// state. The later tests cover the main window's caption, the tracing switch that turns the whole
// test off, and the copying of a left-over shutdown log.
struct RightsRun {
  std::vector<std::string> trace;
  std::vector<std::string> told;
  std::string sharingPathAfter;
  bool testFileLeft = false;
  std::vector<std::string> filesLeft;
};

// NoCreate and StuckTestFile are ordinary folders whose refusals come from replaced operations, so
// the outcome does not depend on the rights of the account running the tests.
enum class RightsFolder { Open, Missing, NoCreate, StuckTestFile };

RightsRun RunRightsTest(RightsFolder kind, bool tracing = true) {
  test::TestState t;
  RightsRun run;
  t.host().SetMessageResponder([&run](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
    run.told.push_back(q.prompt);
    return ui::MsgResult::OK;
  });
  t.s().startup.StartUpLogOn = tracing;
  t.s().core.dj = "CD";
  // Set to a folder other than the one under test, so the caller can see whether the rights test
  // puts this setting back afterwards.
  t.s().core.sharing.SetSharedFolder("c:\\elsewhere\\");
  t.s().fs.MkDir("c:\\shared");
  t.s().core.sharing.SharedPath = kind == RightsFolder::Missing ? "c:\\nowhere" : "c:\\shared";
  // Starts from the real file operations; the branches below replace just those that must fail,
  // and the rest still act on the test folder.
  FolderRightsOps ops = FileSystemRightsOps(t.s());
  if (kind == RightsFolder::NoCreate) {
    ops.write = [](const std::string&, const std::string&) { throw FileError(70, "Permission denied"); };
    ops.rename = [](const std::string&, const std::string&) { throw FileError(53, "File not found"); };
  }
  if (kind == RightsFolder::StuckTestFile) {
    // The file has to be there before the run, as if another station were testing. Since remove
    // throws, it cannot be cleared away.
    t.Write("c:\\shared\\Test", "another station's");
    ops.remove = [](const std::string&) { throw FileError(70, "Permission denied"); };
  }
  TestFolderPrivileges(t.s(), ops);
  // Reads an empty list when there is no log, which is the expected result with tracing off.
  run.trace = t.LinesIfAny(t.s().BasePath() + "StartUp.log");
  run.sharingPathAfter = t.s().core.sharing.SharedFolder();
  run.filesLeft = t.s().fs.List("c:\\shared\\*");
  return run;
}

TEST(FolderRights, EachKindOfFolderGivesItsLinesAndLeavesSharingPathAsFound) {
  const std::string rule(32, '=');
  const std::vector<std::string> head = {rule, "Testing Privileges at: c:\\shared\\",
                                         "Checking to see if Test file already exists - someone else may be testing right now"};
  struct Case {
    RightsFolder kind;
    std::vector<std::string> trace;
    std::vector<std::string> filesLeft;
    std::size_t boxes;
  };
  // Puts the three opening lines before a case's own. The Missing case does without them, because
  // the test stops before it announces the folder.
  auto with = [&head](std::vector<std::string> tail) {
    std::vector<std::string> all = head;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const std::string missing =
      "The shared network folder c:\\nowhere\\ does not exist. We will attempt to continue launching without it.";
  // In the NoCreate case the right to delete still passes: remove is not replaced there, and no
  // Test file was ever created. In the StuckTestFile case the trace ends at the refusal, without a
  // line for any single right.
  const std::vector<Case> cases = {
      {RightsFolder::Open,
       with({"File isn't here, we will continue testing", "Testing right to WRITE - PASSED",
             "Testing right to RENAME - PASSED", "Testing right to OVERWRITE - PASSED",
             "Testing right to DELETE - PASSED"}),
       {},
       0},
      {RightsFolder::Missing, {rule, missing, "We are going to abort the test"}, {}, 1},
      {RightsFolder::NoCreate,
       with({"File isn't here, we will continue testing", "Testing right to WRITE - FAILED",
             "Testing right to RENAME - FAILED", "Testing right to OVERWRITE - FAILED",
             "Testing right to DELETE - PASSED"}),
       {},
       0},
      {RightsFolder::StuckTestFile,
       with({"Test file exits, we will try to delete it",
             "File still here, we were not allowed to delete it. - We cannot continue with tests"}),
       {"Test"},
       0},
  };
  for (const Case& c : cases) {
    const RightsRun run = RunRightsTest(c.kind);
    EXPECT_EQ(run.trace, c.trace) << static_cast<int>(c.kind);
    EXPECT_EQ(run.filesLeft, c.filesLeft) << static_cast<int>(c.kind);
    EXPECT_EQ(run.told.size(), c.boxes) << static_cast<int>(c.kind);
    // Holds for the aborted runs too, so the setting has to be restored on the early ways out as
    // well as at the end.
    EXPECT_EQ(run.sharingPathAfter, "c:\\elsewhere\\") << static_cast<int>(c.kind);
  }
  EXPECT_EQ(RunRightsTest(RightsFolder::Missing).told.front(), missing);
}

TEST(FolderRights, AMissingSharedFolderMarksTheMainWindowUnableToNetwork) {
  test::TestState t;
  t.AttachScreen();
  // The caption can change only on a window that exists, so the form is registered and fetched
  // before the rights test runs.
  t.s().forms->Register<frmMain>([&t] { return std::make_unique<frmMain>(*t.s().host, t.s()); });
  frmMain& main = t.s().forms->Get<frmMain>();
  t.host().AnswerMessage(ui::MsgResult::OK, "does not exist");
  t.s().startup.StartUpLogOn = true;
  t.s().core.sharing.SharedPath = "c:\\nowhere\\";
  TestFolderPrivileges(t.s());
  EXPECT_EQ(main.VersionIdent.Caption(), "Unable to Network");
  // The form holds references to the host and the program state, so it is destroyed while both
  // still exist.
  t.s().forms->DestroyAll();
}

TEST(FolderRights, DoesNothingWhileTracingIsOff) {
  // The missing folder is the kind that gives both trace lines and a message when tracing is on,
  // so finding neither here shows that the switch stopped the test.
  const RightsRun run = RunRightsTest(RightsFolder::Missing, false);
  EXPECT_TRUE(run.trace.empty());
  EXPECT_TRUE(run.told.empty());
}

TEST(ShutDownLog, ALeftOverLogIsCopiedIntoTheTraceAndRemoved) {
  test::TestState t;
  t.s().startup.StartUpLogOn = true;
  const std::string log = t.s().BasePath() + "StartUp.log";
  Test4ShutDownLog(t.s());
  EXPECT_FALSE(t.Exists(log)) << "no ShutDown.log: nothing written";

  t.Write(t.s().BasePath() + "ShutDown.log", "KVT launched: 9/14/2021\r\nStartUp.log is being renamed ShutDown.log\r\n");
  Test4ShutDownLog(t.s());
  const std::string plus(38, '+');
  // The old log stands unchanged between two lines of 38 plus signs, and two empty lines set it
  // apart from the trace that follows.
  EXPECT_EQ(t.Lines(log), (std::vector<std::string>{"A SHUTDOWN LOG HAS BEEN FOUND", "SHUTDOWN LOG FOLLOWS:", plus,
                                                    "KVT launched: 9/14/2021",
                                                    "StartUp.log is being renamed ShutDown.log", plus,
                                                    "END OF SHUTDOWN LOG - STARTUP CONTINUES", "", ""}));
  // Removing the log keeps the next start from copying it a second time.
  EXPECT_FALSE(t.Exists(t.s().BasePath() + "ShutDown.log"));
}

}  // namespace
}  // namespace kvt
