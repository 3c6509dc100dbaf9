// The member list's export windows on the sample school, left as pictures
// for a person to look at: qt-output/members-exports.png (the member list
// with its print and export row), csv-dialog.png (frmCSV as it opens on a
// CSV export) and detention-export.png (frmExport2Detention for the list).

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/services/PortCalls.h"
#include "groups/windows/frmCSV.h"
#include "groups/windows/frmExport2Detention.h"
#include "groups/windows/frmFlags.h"
#include "groups/windows/frmListMembers.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class ListExportsRender : public SampleSchoolWindows {
 protected:
  ListExportsRender() : SampleSchoolWindows("list-exports") {}
  frmListMembers& GradeList() {
    ProgramState& s = *state;
    OpenWindow(s, s.ports.groups.showFlags);
    RunEventsFor(20);
    frmFlags& groups = s.forms->Loaded<frmFlags>();
    groups.optGrade.UserClick();
    RunEventsFor(20);
    groups.ListFlags.UserDblClickItem(0);
    RunEventsFor(20);
    return s.forms->Loaded<frmListMembers>();
  }
};

TEST_F(ListExportsRender, TheCsvDialogAndTheDetentionExport) {
  ProgramState& s = *state;
  frmListMembers& list = GradeList();
  ASSERT_GT(list.Count(), 0u);
  EXPECT_TRUE(Probe(host, list.Command3).visible);
  EXPECT_EQ(Probe(host, list.exportLabel(3)).text, "CSV - [Excel]");
  Picture(list, "members-exports.png");

  WindowProbe dialog;
  std::string proposed;
  Later(host, 20, [&] {
    frmCSV& w = s.forms->Get<frmCSV>();
    dialog = ProbeWindow(host, w);
    proposed = Probe(host, w.Text1).text;
    Picture(w, "csv-dialog.png");
    Click(host, w.Command1);
  });
  EXPECT_EQ(ShowCsv(s, list.Caption(), CsvDialogUse::MemberListCsv), "");
  EXPECT_TRUE(dialog.visible);
  EXPECT_EQ(dialog.title, "Export to CSV format file");
  EXPECT_FALSE(proposed.empty());

  OpenExport2Detention(s, list.Caption(), list.ListShown().rows);
  RunEventsFor(20);
  frmExport2Detention& detention = s.forms->Loaded<frmExport2Detention>();
  ASSERT_TRUE(ProbeWindow(host, detention).visible);
  EXPECT_EQ(Probe(host, detention.counter).text, std::to_string(detention.MyList.ListCount()));
  EXPECT_TRUE(Probe(host, detention.ThisDetention(0)).visible);
  Picture(detention, "detention-export.png");
  detention.Unload();
  list.Unload();
}

}  // namespace
}  // namespace kvt::qt::testing
