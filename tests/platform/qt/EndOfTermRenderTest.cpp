// The restart-marker and fresh-start windows in real windows on the sample
// school, left as pictures for a person to look at (qt-output/
// endofterm-panel.png, restartmarker.png as the panel opens it,
// freshstarts.png).

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/services/PortCalls.h"
#include "maintenance/windows/frmFreshStarts.h"
#include "maintenance/windows/frmRestartMarker.h"
#include "maintenance/windows/frmUtilities.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

// Runs one unbroken session on the program state held by the base fixture: the panel opens through
// its port, a button on it leads to the marker window, and that window is cancelled before the
// fresh-start window is shown. Events run after each step, so the widgets have caught up before
// they are probed or pictured.
class EndOfTermRender : public SampleSchoolWindows {
 protected:
  EndOfTermRender() : SampleSchoolWindows("endofterm") {}
};

TEST_F(EndOfTermRender, ThePanelOpensTheRestartMarkersAndTheFreshStartsShowTheGrades) {
  ProgramState& s = *state;
  OpenWindow(s, s.ports.maintenance.showUtilities);
  RunEventsFor(20);
  frmUtilities& u = s.forms->Get<frmUtilities>();
  Click(host, u.cmdEndSemester);
  RunEventsFor(20);
  // These nine buttons are checked only after the click on cmdEndSemester and a run of events, and
  // b->Name() tells which one failed.
  for (ui::CommandButton* b : {&u.cmdRestartMarker, &u.cmdImportData, &u.Command4, &u.cmdFreshAll, &u.cmdZeroOut,
                               &u.cmdBumpUp, &u.cmdSwapAdvis, &u.cmdSwapRoll, &u.cmdFlip})
    EXPECT_TRUE(Probe(host, *b).visible) << b->Name();
  Picture(u, "endofterm-panel.png");
  Click(host, u.cmdRestartMarker);
  RunEventsFor(20);
  frmRestartMarker& w = s.forms->Get<frmRestartMarker>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "Semester/Quarter Restart Markers");
  EXPECT_TRUE(Probe(host, w.chkBatch(1)).visible);
  Picture(w, "restartmarker.png");
  Click(host, w.cmdCancel);
  RunEventsFor(20);

  // The test shows this window itself, so the way to it from the panel isn't covered here.
  frmFreshStarts& f = s.forms->Get<frmFreshStarts>();
  f.Show();
  RunEventsFor(20);
  ASSERT_TRUE(ProbeWindow(host, f).visible);
  EXPECT_TRUE(Probe(host, f.includeGrade(0)).visible);
  Picture(f, "freshstarts.png");
  Click(host, f.cmdCancel);
  RunEventsFor(20);
}

}  // namespace
}  // namespace kvt::qt::testing
