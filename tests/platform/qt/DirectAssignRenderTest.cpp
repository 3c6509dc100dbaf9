// "Direct Administrative Assignment" in a real window on a student of the
// sample school, left as pictures (qt-output/direct-assign.png as it
// opens, direct-assign-warning.png after an OK with nothing chosen,
// direct-assign-chosen.png with an item, a consequence and a staff member
// chosen and the policy being written) for a person to look at.

#include <filesystem>

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/records/StudentFile.h"
#include "entry/admin/windows/frmDirectAssign.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class DirectAssignRender : public SampleSchoolWindows {
 protected:
  DirectAssignRender() : SampleSchoolWindows("direct-assign") {}
};

TEST_F(DirectAssignRender, OpensWarnsAndTakesAChoice) {
  ProgramState& s = *state;
  std::filesystem::create_directories(root / "kvt" / "kvt21" / "Policy");
  ReadCurrentRecord(s, 1);
  s.core.registers.StudentName = s.core.CurrentRecord.Name();
  ConnectDirectAssign(s);
  ShowDirectAssign(s, ShownStudent(s));
  RunEventsFor(20);
  frmDirectAssign& w = s.forms->Loaded<frmDirectAssign>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, w.TextName.Text() + " - Direct Administrative Assignment");
  EXPECT_GT(w.ListInfraction.ListCount(), 0);
  EXPECT_TRUE(Probe(host, w.optQX(3)).visible);
  EXPECT_TRUE(Probe(host, w.Bravo(5)).visible);
  Picture(w, "direct-assign.png");

  Click(host, w.Command1);
  RunEventsFor(20);
  const WidgetProbe warning = Probe(host, w.warning);
  EXPECT_TRUE(warning.visible);
  EXPECT_EQ(warning.text, "Please highlight an item in the infraction list box");
  Picture(w, "direct-assign-warning.png");

  w.ListInfraction.UserClickItem(0);
  w.ListCons.UserClickItem(1);
  w.ListStaff.UserClickItem(0);
  w.ListInfraction.UserDblClickItem(0);
  w.PolicyText.UserType("Parents are called the same day.");
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.cmdSavePolicy).visible);
  EXPECT_EQ(Probe(host, w.TextStaff).text, w.ListStaff.List(0));
  Picture(w, "direct-assign-chosen.png");
  Click(host, w.Command2);
}

}  // namespace
}  // namespace kvt::qt::testing
