// The utilities window and the site editor in real windows on the sample
// school, left as pictures for a person to look at (qt-output/
// utilities.png as it opens, utilities-repair.png with the repair panel,
// siteeditor-info.png on the information page, siteeditor-page.png on the
// infractions page, siteeditor-stages.png on the stages,
// siteeditor-options1.png, -options2.png and -options3.png on Options #1 to
// #3), utilities-tools.png with the developer and support tools shown, and one page
// printed to the built-in PDF printer and read back.

#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "SampleSchoolWindows.h"
#include "core/services/PortCalls.h"
#include "maintenance/UtilitiesButtons.h"
#include "maintenance/windows/frmUtilities.h"
#include "platform/fs/TextFile.h"
#include "platform/ui/Keys.h"
#include "siteeditor/infractions/InfractionsPage.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "state/ProgramState.h"

namespace kvt::qt::testing {
namespace {

class UtilitiesRender : public SampleSchoolWindows {
 protected:
  UtilitiesRender() : SampleSchoolWindows("utilities") {}
};

TEST_F(UtilitiesRender, TheUtilitiesOpenTheRepairPanelAndTheSiteEditor) {
  ProgramState& s = *state;
  OpenWindow(s, s.ports.maintenance.showUtilities);
  RunEventsFor(20);
  frmUtilities& w = s.forms->Get<frmUtilities>();
  const WindowProbe window = ProbeWindow(host, w);
  ASSERT_TRUE(window.visible);
  EXPECT_EQ(window.title, "KVT - Utilities");
  EXPECT_TRUE(Probe(host, w.Command12).enabled);
  Picture(w, "utilities.png");

  Click(host, w.cmdDR);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, w.frameDR).visible);
  EXPECT_EQ(Probe(host, w.jLabel).text, std::to_string(s.core.StudentCount));
  Picture(w, "utilities-repair.png");

  Click(host, w.Command12);
  RunEventsFor(20);
  frmSiteEditor& editor = s.forms->Get<frmSiteEditor>();
  ASSERT_TRUE(ProbeWindow(host, editor).visible);
  EXPECT_EQ(ProbeWindow(host, editor).title, "KVT Site Data Editor - Information");
  EXPECT_FALSE(Probe(host, editor.cmdPrintForm).visible);
  Picture(editor, "siteeditor-info.png");

  editor.tabSiteData.UserChooseTab(2);
  RunEventsFor(20);
  EXPECT_TRUE(Probe(host, editor.cmdPrintForm).visible);
  // The fields show the item highlighted, the one typing changes.
  const InfractionsPage& infractions = editor.infractionsPage();
  ASSERT_EQ(infractions.listInfraction.ListIndex(), 0);
  const std::string first = infractions.listInfraction.List(0);
  EXPECT_EQ(Probe(host, infractions.textCode).text, first.substr(0, 1));
  EXPECT_EQ(Probe(host, infractions.textDemerits).text, first.substr(2, 1));
  EXPECT_EQ(Probe(host, infractions.textInfraction).text, first.substr(4));
  Picture(editor, "siteeditor-page.png");
  editor.tabSiteData.UserChooseTab(kConsequencesTab);
  RunEventsFor(20);
  Picture(editor, "siteeditor-stages.png");
  editor.tabSiteData.UserChooseTab(kOptions1Tab);
  RunEventsFor(20);
  Picture(editor, "siteeditor-options1.png");
  editor.tabSiteData.UserChooseTab(kOptions2Tab);
  RunEventsFor(20);
  EXPECT_EQ(ProbeWindow(host, editor).title, "KVT Site Data Editor - Options Group 2");
  Picture(editor, "siteeditor-options2.png");
  editor.tabSiteData.UserChooseTab(kOptions3Tab);
  RunEventsFor(20);
  EXPECT_EQ(ProbeWindow(host, editor).title, "KVT Site Data Editor - Options Group 3");
  Picture(editor, "siteeditor-options3.png");
  editor.tabSiteData.UserChooseTab(kOptions4Tab);
  RunEventsFor(20);
  EXPECT_EQ(ProbeWindow(host, editor).title, "KVT Site Data Editor - Options Group 4");
  Picture(editor, "siteeditor-options4.png");
  editor.tabSiteData.UserChooseTab(2);
  RunEventsFor(20);

  t.toldFiles.clear();
  Click(host, editor.cmdPrintForm);
  RunEventsFor(20);
  ASSERT_EQ(t.toldFiles.size(), 1u) << "one document";
  const std::string text = PdfToText(t.toldFiles.front(), {"-layout"});
  ASSERT_FALSE(text.empty()) << "pdftotext failed";
  for (const char* part : {"Quorin Level Settings", "List of Codes, Demerits and Infractions",
                           "+ indicates fading infraction", "^ indicates automatic call home"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  Click(host, editor.cmdCancel);
  RunEventsFor(20);
  // Esc does what Close does.
  PressKey(host, ui::key::Escape);
  RunEventsFor(20);
  EXPECT_FALSE(w.Loaded());
  if (w.Loaded()) Click(host, w.Command1);
}

// A computer with the marker, the support tools revealed too: every tool
// button stands clear of the others.
TEST_F(UtilitiesRender, TheDeveloperAndSupportToolsShowInTheHelpFrame) {
  ProgramState& s = *state;
  WriteAll(s.fs, s.BasePath() + "myComputer.kvt", "");
  OpenWindow(s, s.ports.maintenance.showUtilities);
  RunEventsFor(20);
  frmUtilities& w = s.forms->Get<frmUtilities>();
  ASSERT_TRUE(w.Picture1.OnMouseUp);
  w.Picture1.OnMouseUp(1, ui::kShiftMask, 10, 10);
  RunEventsFor(20);
  for (ui::CommandButton* tool : {&w.cmdMergeRecord, &w.cmdFixGrades, &w.cmdExtensions, &w.cmdSynchAll,
                                  &w.cmdNamedPhotos, &w.cmdMergeAll, &w.cmdBlindDelete, &w.cmdChangeStartDate}) {
    EXPECT_TRUE(Probe(host, *tool).visible) << tool->Name();
  }
  Picture(w, "utilities-tools.png");
  Click(host, w.Command1);
}

}  // namespace
}  // namespace kvt::qt::testing
