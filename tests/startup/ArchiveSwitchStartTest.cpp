// The Archive Assistant's switch as the next start takes it: last year's
// folder (its student file only as a back-up copy) opened in archive mode
// with the way back written, and the switch cut at every fault point
// leaving a start on this year's data or on the whole archive, never a
// torn pointer or a year folder without its student file.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataYear.h"
#include "maintenance/archives/ArchiveSwitch.h"
#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/EndProgram.h"
#include "startup/KvtProgram.h"
#include "tests/support/TestState.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SampleSchool.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

struct SwitchRun {
  SwitchRun() {
    test::CopySampleSchool(t.DataFolder());
    const fs::path lastYear = t.root() / "kvt" / "kvt20";
    fs::create_directories(lastYear);
    test::CopySampleSchool(lastYear);
    fs::rename(lastYear / "maindata.dat", lastYear / "maindata.bkp");
    WriteLines(t.s().fs, t.s().BasePath() + "KVTpath.txt", {"c:\\kvt\\kvt21"});
    host.SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::No;
    });
    t.s().AttachUi(host);
  }
  ~SwitchRun() { t.s().forms->DestroyAll(); }
  void Switch() { SwitchToArchive(t.s(), "c:\\kvt\\kvt21", "c:\\kvt\\kvt20"); }
  std::string Start() { return test::EndReason([&] { StartKvt(t.s()); }).value_or(""); }

  test::TestState t;
  RecordingShell shell;
  headless::HeadlessHost host{t.clock(), shell};
};

TEST(ArchiveSwitchStart, TheNextStartOpensTheArchiveAndWritesTheWayBack) {
  SwitchRun run;
  EXPECT_TRUE(test::EndReason([&] { run.Switch(); }).has_value());
  EXPECT_EQ(run.Start(), "");
  EXPECT_EQ(run.t.s().core.dataYear, ArchivedData(2020));
  EXPECT_EQ(run.t.s().startup.DataFolder, "c:\\kvt\\kvt20");
  EXPECT_EQ(run.t.Lines("c:\\kvt\\kvt20\\InArchive.txt"), std::vector<std::string>{"c:\\kvt\\kvt21"});
}

TEST(ArchiveSwitchStart, ASwitchCutAnywhereStartsOnThisYearOrOnTheWholeArchive) {
  for (test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(test::CutText(cut, n));
      SwitchRun run;
      const bool reached = test::CutAt(cut, n, [&] { run.Switch(); });
      EXPECT_EQ(run.Start(), "");
      const ProgramState& s = run.t.s();
      if (s.core.dataYear.IsCurrent()) {
        EXPECT_EQ(s.startup.DataFolder, "c:\\kvt\\kvt21");
      } else {
        EXPECT_EQ(s.core.dataYear, ArchivedData(2020));
        EXPECT_TRUE(run.t.Exists("c:\\kvt\\kvt20\\maindata.dat"));
      }
      if (!reached) {
        EXPECT_FALSE(s.core.dataYear.IsCurrent()) << "the whole switch opens the archive";
        break;
      }
      ASSERT_LT(n, 100u);
    }
  }
}

}  // namespace
}  // namespace kvt
