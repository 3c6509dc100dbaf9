// The groups window and the member list in real windows on the sample
// school, left as pictures (qt-output/groups-roll.png as the window opens,
// groups-flags.png in the Flag Register view with help shown,
// members-grade.png with the member list of a grade) for a person to look at.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/services/PortCalls.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmListMembers.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class GroupsRender : public SampleSchoolWindows {
 protected:
  GroupsRender() : SampleSchoolWindows("groups") {}
};

TEST_F(GroupsRender, ListsTheGroupsAndTheMembersOfOne) {
  ProgramState& s = *state;
  OpenWindow(s, s.ports.groups.showFlags);
  RunEventsFor(20);
  frmFlags& w = s.forms->Loaded<frmFlags>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "KVT Groups");
  EXPECT_GT(w.ListFlags.ListCount(), 0);
  EXPECT_TRUE(Probe(host, w.cmdAddFlag).visible);
  Picture(w, "groups-roll.png");

  w.optFlags.UserClick();
  Click(host, w.chkHelp);
  RunEventsFor(20);
  EXPECT_EQ(Probe(host, w.Frame1).text, "Current Flags");
  EXPECT_FALSE(Probe(host, w.cmdViewWholeSchool).visible);
  w.ListFlags.UserClickItem(3);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.cmdRemove).visible);
  Picture(w, "groups-flags.png");

  w.optGrade.UserClick();
  RunEventsFor(20);
  ASSERT_GT(w.ListFlags.ListCount(), 0);
  w.ListFlags.UserDblClickItem(0);
  RunEventsFor(20);
  frmListMembers& list = s.forms->Loaded<frmListMembers>();
  ASSERT_TRUE(ProbeWindow(host, list).visible);
  EXPECT_GT(list.Count(), 0u);
  EXPECT_EQ(Probe(host, list.Label1).text, " " + std::to_string(list.Count()));
  Picture(list, "members-grade.png");
  list.Unload();
  Click(host, w.Command1);
}

}  // namespace
}  // namespace kvt::qt::testing
