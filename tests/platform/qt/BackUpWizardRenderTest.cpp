// The back-up wizard in a real window on the sample school, in both modes,
// left as pictures for a person to look at (qt-output/backupwizard.png,
// restorewizard.png).

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "maintenance/windows/frmBackUpWizard.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class BackUpWizardRender : public SampleSchoolWindows {
 protected:
  BackUpWizardRender() : SampleSchoolWindows("backupwizard") {}
  // The window grows a step a tick of its own timer, however slow the machine.
  void UntilGrown(frmBackUpWizard& w) {
    for (int k = 0; k < 3000 && w.Timer2.Running(); ++k) RunEventsFor(10);
    RunEventsFor(20);
  }
};

TEST_F(BackUpWizardRender, BothModesShowEveryStepAtTheirFullHeight) {
  ProgramState& s = *state;
  frmBackUpWizard& w = s.forms->Get<frmBackUpWizard>();
  w.Load();
  w.DisableNoGoods();
  w.Show();
  UntilGrown(w);
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "Back Up Wizard");
  EXPECT_EQ(w.Height(), 8295) << "grown to its full height";
  EXPECT_TRUE(Probe(host, w.cmdExport).visible);
  EXPECT_FALSE(Probe(host, w.cmdRestoreData).visible);
  Picture(w, "backupwizard.png");
  w.Unload();
  RunEventsFor(20);

  w.Load();
  w.PrepareRestoreMode();
  w.ShowImportControls();
  w.Show();
  UntilGrown(w);
  EXPECT_EQ(ProbeWindow(host, w).title, "Restore Back Up Wizard");
  EXPECT_TRUE(Probe(host, w.cmdRestoreData).visible);
  EXPECT_TRUE(Probe(host, w.cmdImport).visible);
  EXPECT_TRUE(Probe(host, w.chkStationFiles).visible);
  Picture(w, "restorewizard.png");
  w.Unload();
  RunEventsFor(20);
}

}  // namespace
}  // namespace kvt::qt::testing
