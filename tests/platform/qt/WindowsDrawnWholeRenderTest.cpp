// Windows of the sample school drawn whole, left as pictures for a person
// to look at: the member list's export icons (members-export.png), the
// consequences page of the site editor (siteeditor-consequences.png), the
// set-up wizard's first page (setupwizard-first.png) and the contact
// kinds' list opened where a user looks (contact-kinds-centred.png).

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SampleSchoolWindows.h"
#include "core/services/PortCalls.h"
#include "entry/parentcontacts/frmParentContacts.h"
#include "groups/GroupLists.h"
#include "groups/windows/frmListMembers.h"
#include "platform/qt/LayoutProbe.h"
#include "platform/qt/QtProbe.h"
#include "siteeditor/SiteEditorPages.h"
#include "siteeditor/windows/frmSiteEditor.h"
#include "startup/YearNames.h"
#include "startup/setupwizard/frmSetUpWizard.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace kvt::qt::testing {
namespace {

namespace fs = std::filesystem;

// The state and host that the tests use come from the shared base; only the name handed to it is
// this class's own.
class WindowsDrawnWhole : public SampleSchoolWindows {
 protected:
  WindowsDrawnWhole() : SampleSchoolWindows("drawn-whole") {}
};

// The distinct colours drawn inside a control's widget, its border left out.
std::set<unsigned> ColoursInside(const DrawnImage& image) {
  // Two pixels are skipped on every side: in an image 24 wide, columns 2 to 21 are read. A set
  // keeps each colour once, so its size is the number of different colours.
  std::set<unsigned> colours;
  for (int y = 2; y < image.height - 2; ++y)
    for (int x = 2; x < image.width - 2; ++x) colours.insert(image.At(x, y));
  return colours;
}

std::vector<std::string> ProblemsNaming(QtHost& host, const ui::Form& form, const std::string& part) {
  std::vector<std::string> found;
  // Keeps the problems whose text contains part. An empty result says that none of them names it,
  // not that the window has no problems.
  for (const std::string& problem : LayoutProblems(host, form))
    if (problem.find(part) != std::string::npos) found.push_back(problem);
  return found;
}

TEST_F(WindowsDrawnWhole, TheMemberListsExportIconsEachShowAPictureOfTheirOwn) {
  ShowListMembersFor(*state, {.kind = GroupKind::Flag, .item = "F-Female Students"});
  RunEventsFor(20);
  frmListMembers& list = state->forms->Loaded<frmListMembers>();
  ASSERT_TRUE(ProbeWindow(host, list).visible);
  EXPECT_EQ(Probe(host, list.exportFrame).text, "Click an icon to export to:");
  // Whole pixel arrays are the keys, so two icons drawn alike fall together and the set ends up
  // smaller than five.
  std::set<std::vector<unsigned>> pictures;
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(list.Image1(n).GetPicture().Empty());
    const DrawnImage icon = DrawnControl(host, list.Image1(n));
    // A smaller widget would leave too little inside the skipped border for the colour count to
    // mean much, so the test stops here.
    ASSERT_GT(icon.width, 20);
    EXPECT_GE(ColoursInside(icon).size(), 3u) << "an empty square";
    EXPECT_TRUE(Probe(host, list.exportLabel(n)).visible);
    pictures.insert(icon.pixels);
  }
  EXPECT_EQ(pictures.size(), 5u) << "two icons look the same";
  // Compared with an empty list rather than asked for its size, so that a failure prints the
  // problems themselves.
  EXPECT_EQ(ProblemsNaming(host, list, "export"), std::vector<std::string>{});
  Picture(list, "members-export.png");
  list.Unload();
}

TEST_F(WindowsDrawnWhole, TheConsequencesHeadingsAreWholeOverTheirColumns) {
  OpenWindow(*state, state->ports.siteEditor.showSiteEditor);
  RunEventsFor(20);
  frmSiteEditor& editor = state->forms->Get<frmSiteEditor>();
  ASSERT_TRUE(ProbeWindow(host, editor).visible);
  editor.tabSiteData.UserChooseTab(kConsequencesTab);
  RunEventsFor(20);
  // The title carries the page's name, which shows that the tab change took effect before the
  // headings are judged.
  EXPECT_EQ(ProbeWindow(host, editor).title, "KVT Site Data Editor - Consequences");
  EXPECT_EQ(ProblemsNaming(host, editor, "columnHead"), std::vector<std::string>{});
  Picture(editor, "siteeditor-consequences.png");
  Click(host, editor.cmdCancel);
}

TEST(SetUpWizardFirstPage, OpensOnItsIntroductionAndNext) {
  TestHost t{"setupwizard-first"};
  QtHost& host = *t.host;
  const fs::path root = kvt::test::MakeTempFolder("kvt-qt-setupwizard-first");
  std::unique_ptr<ProgramState> state = EmptyDataFolderState(root);
  SetYearNames(*state);
  state->AttachUi(host);
  {
    // The wizard holds references to host and state, so it lives in a block of its own and is
    // destroyed before EndStateAndFolder is given the state.
    frmSetUpWizard w(host, *state);
    w.Show();
    RunEventsFor(20);
    ASSERT_TRUE(ProbeWindow(host, w).visible);
    EXPECT_TRUE(Probe(host, w.Next0).visible);
    EXPECT_EQ(w.IntroPage.BorderStyle(), 0) << "an empty frame round one button";
    EXPECT_EQ(ProblemsNaming(host, w, "Label1"), std::vector<std::string>{});
    ASSERT_TRUE(SavedPicture(host, w, "setupwizard-first.png", 1000));
    w.Next0.Press();
    EXPECT_TRUE(Probe(host, w.Option1).visible);
    EXPECT_NE(w.SchoolYearPage.BorderStyle(), 0);
    // Every page's texts whole and inside it (a typed field scrolls its
    // text: two default infractions run past theirs).
    const auto problems = [&] {
      // A problem is dropped only if it starts with the infraction field's name and does not say
      // "reaches". Every other problem is kept, so the allowance covers no other field.
      std::vector<std::string> found;
      for (const std::string& problem : LayoutProblems(host, w))
        if (!problem.starts_with("frmSetUpWizard.infraction(") || problem.find("reaches") != std::string::npos)
          found.push_back(problem);
      return found;
    };
    w.HisSchool.SetText("Lincoln High");
    w.HisName.SetText("Dr. Smith");
    w.grade(9).SetValue(1);
    // The buttons stand in the order of the pages, starting with Next7 because Next0 was pressed
    // above. Each round checks the page on show and only then leaves it; the page with Finish has
    // no further button here and is checked after the loop.
    for (ui::CommandButton* next : {&w.Next7, &w.Next1, &w.Next2, &w.Next3, &w.Next4, &w.Next5}) {
      EXPECT_EQ(problems(), std::vector<std::string>{}) << next->Name();
      next->Press();
    }
    EXPECT_TRUE(Probe(host, w.Finish).visible);
    EXPECT_EQ(problems(), std::vector<std::string>{});
    w.Unload();
  }
  EndStateAndFolder(state, root);
}

TEST_F(WindowsDrawnWhole, TheContactKindsOpenCentredOnTheScreen) {
  state->ports.entry.showParentContactKinds(*state);
  RunEventsFor(20);
  auto& w = state->forms->Get<frmParentContacts>();
  ASSERT_TRUE(ProbeWindow(host, w).visible);
  EXPECT_EQ(w.Width(), 4815);
  // Half the space left over, give or take 15: on a screen 28800 wide, (28800 - 4815) / 2 is about
  // 11992, so a Left from 11977 to 12007 passes.
  EXPECT_NEAR(w.Left(), (w.ScreenWidth() - w.Width()) / 2, 15);
  EXPECT_NEAR(w.Top(), (w.ScreenHeight() - w.Height()) / 2, 15);
  // The whole window is held to having no problem, with no filter by name as in the tests above.
  EXPECT_EQ(LayoutProblems(host, w), std::vector<std::string>{});
  Picture(w, "contact-kinds-centred.png");
  w.Unload();
}

}  // namespace
}  // namespace kvt::qt::testing
