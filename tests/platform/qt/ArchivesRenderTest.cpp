// The Archive Assistant and the rule window for withdrawn students in real
// windows on the sample school, left as pictures for a person to look at
// (qt-output/archives.png with a year picked and the details shown,
// removewithdrawn.png).

#include <filesystem>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "maintenance/windows/frmArchives.h"
#include "maintenance/windows/frmRemoveWithdrawn.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class ArchivesRender : public SampleSchoolWindows {
 protected:
  ArchivesRender() : SampleSchoolWindows("archives") {}
};

TEST_F(ArchivesRender, TheYearsBesideThisOneArePickedAndTheirPathsShown) {
  for (const char* year : {"kvt20", "kvt18"}) std::filesystem::create_directories(root / "kvt" / year);
  frmArchives& w = state->forms->Get<frmArchives>();
  w.Show();
  RunEventsFor(20);
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  EXPECT_EQ(ProbeWindow(host, w).title, "Archive Assistant");
  EXPECT_TRUE(Probe(host, w.optArchive(1)).visible);
  EXPECT_FALSE(Probe(host, w.optArchive(2)).visible);
  Click(host, w.optArchive(1), 1, 8, 8);  // on its circle
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.cmdSwitch).visible);
  Click(host, w.cmdDetails);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.SisterDir).visible);
  Click(host, w.chkHelp, 1, 8, 8);
  RunEventsFor(20);
  MoveMouse(host, w.SisterDir);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.help).visible);
  Picture(w, "archives.png");
  w.Unload();
  RunEventsFor(20);
}

TEST_F(ArchivesRender, TheRuleWindowShowsItsSixRules) {
  frmRemoveWithdrawn& w = state->forms->Get<frmRemoveWithdrawn>();
  w.Show();
  RunEventsFor(20);
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  EXPECT_TRUE(Probe(host, w.optRemoveRule(5)).visible);
  Picture(w, "removewithdrawn.png");
  w.Unload();
  RunEventsFor(20);
}

}  // namespace
}  // namespace kvt::qt::testing
