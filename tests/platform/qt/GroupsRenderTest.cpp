// The groups window and the member list in real windows on the sample
// school, left as pictures (qt-output/groups-roll.png as the window opens,
// groups-flags.png in the Flag Register view with help shown,
// members-grade.png with the member list of a grade, members-flag.png with
// a flag's list and its change buttons, define-groups.png with a custom
// group's rules sampled, auto-flag.png with a flag chosen) for a person to
// look at.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/services/PortCalls.h"
#include "groups/windows/frmAutoFlag.h"
#include "groups/windows/frmDefineGroups.h"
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

TEST_F(GroupsRender, DefinesACustomGroupAndFlagsAListedOne) {
  ProgramState& s = *state;
  frmDefineGroups& define = s.forms->Get<frmDefineGroups>();
  define.Show();
  RunEventsFor(20);
  ASSERT_TRUE(ProbeWindow(host, define).visible);
  EXPECT_EQ(ProbeWindow(host, define).title, "Define a Custom Group");
  define.optGrade.UserClick();
  ASSERT_GT(define.ListFlags.ListCount(), 0);
  define.ListFlags.UserClickItem(0);
  define.cmdAddGroup.UserClick();
  define.optQX.UserClick();
  define.ListFlags.UserClickItem(0);
  define.cmdExcludeGroup.UserClick();
  define.cmdSampleGroup.UserClick();
  define.GroupRules.UserClickItem(1);
  RunEventsFor(20);
  EXPECT_EQ(define.GroupRules.ListCount(), 2);
  EXPECT_TRUE(Probe(host, define.cmdMoveUp).visible);
  Picture(define, "define-groups.png");
  define.Unload();

  ShowListMembersFor(s, {.kind = GroupKind::Flag, .item = "F-Female Students"});
  RunEventsFor(20);
  frmListMembers& list = s.forms->Loaded<frmListMembers>();
  ASSERT_GT(list.Count(), 0u);
  EXPECT_TRUE(Probe(host, list.cmdRemoveAll).visible);
  Picture(list, "members-flag.png");
  list.cmdAutoFlag.UserClick();
  RunEventsFor(20);
  frmAutoFlag& flag = s.forms->Loaded<frmAutoFlag>();
  ASSERT_TRUE(ProbeWindow(host, flag).visible);
  ASSERT_GT(flag.ListFlags.ListCount(), 0);
  flag.ListFlags.UserClickItem(0);
  flag.optSmartFlagging.UserClick();
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, flag.cmdFlags).enabled);
  Picture(flag, "auto-flag.png");
  flag.Unload();
  list.Unload();
}

}  // namespace
}  // namespace kvt::qt::testing
