// The site editor's staff-code and web engine pages in real windows on the
// sample school, left as pictures for a person to look at (qt-output/
// siteeditor-staff.png with a reassignment started, siteeditor-web.png with
// the engine's settings shown), and the staff list printed to the built-in
// PDF printer and read back.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/services/PortCalls.h"
#include "siteeditor/SiteEditorPages.h"
#include "siteeditor/staff/StaffCodesPage.h"
#include "siteeditor/web/WebEnginePage.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class SiteEditorPagesRender : public SampleSchoolWindows {
 protected:
  SiteEditorPagesRender() : SampleSchoolWindows("siteeditor-pages") {}
};

TEST_F(SiteEditorPagesRender, TheStaffAndWebPagesShowTheirControls) {
  ProgramState& s = *state;
  OpenWindow(s, s.ports.siteEditor.showSiteEditor);
  RunEventsFor(20);
  frmSiteEditor& editor = s.forms->Get<frmSiteEditor>();
  ASSERT_TRUE(ProbeWindow(host, editor).visible);

  editor.tabSiteData.UserChooseTab(kStaffCodesTab);
  RunEventsFor(20);
  StaffCodesPage& staff = editor.staffCodesPage();
  ASSERT_GT(staff.staffList.ListCount(), 1);
  EXPECT_EQ(ProbeWindow(host, editor).title, "KVT Site Data Editor - Edit Staff Codes");
  staff.staffList.UserClickItem(0);
  Click(host, staff.cmdReassign);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, staff.guide).visible);
  EXPECT_TRUE(Probe(host, staff.StaffWarning).visible);
  Picture(editor, "siteeditor-staff.png");

  t.toldFiles.clear();
  Click(host, editor.cmdPrintForm);
  RunEventsFor(20);
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  const std::string text = PdfToText(t.toldFiles.front(), {"-layout"});
  EXPECT_NE(text.find(std::to_string(staff.staffList.ListCount()) + " Current Active Teacher Codes"), std::string::npos)
      << text;
  EXPECT_NE(text.find(staff.staffList.List(0)), std::string::npos) << text;
  Click(host, staff.cmdCancelReassign);

  if (!s.fs.FolderExists("c:\\webshare")) s.fs.MkDir("c:\\webshare");
  s.core.sharing.SetSharedFolder("c:\\webshare\\");
  editor.tabSiteData.UserChooseTab(kWebTab);
  RunEventsFor(20);
  WebEnginePage& web = editor.webPage();
  Click(host, web.chkActivate);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, web.Frame21).visible);
  EXPECT_TRUE(Probe(host, web.HomePageText).visible);
  Picture(editor, "siteeditor-web.png");
  Click(host, editor.cmdCancel);
}

}  // namespace
}  // namespace kvt::qt::testing
