// The Special Consequences tab: the regular stages shown, the nine
// additional consequences edited with one warning, saved as section 4.

#include "siteeditor/additionals/AdditionalsPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/SITEdata.h"
#include "core/settings/SiteFile.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

class AdditionalsPageTest : public SiteEditorTest {
 protected:
  // The tables are read here, before any test body, so a test can still change them and have
  // Page() open the window on the changed values.
  AdditionalsPageTest() {
    s().startup.StartUpLogOn = false;
    SITEdata(s());
  }
  AdditionalsPage& Page() {
    frmSiteEditor& w = Open();
    w.tabSiteData.UserChooseTab(kSpecialConsequencesTab);
    return w.additionalsPage();
  }
  // Returns the marker line and what follows it up to, but without, "done". The marker is element
  // 0, so box k stands at element k + 1. With no marker in the file both searches end at the end
  // of the file and the result is empty.
  std::vector<std::string> Section4() {
    const std::vector<std::string> lines = ReadLines(s().fs, "site.dat");
    const auto from = std::find(lines.begin(), lines.end(), kDirectsMarker);
    return {from, std::find(from, lines.end(), "done")};
  }
  // Counts over the host's whole message history, so the number grows through a test and is not
  // reset when the tab is left.
  int Warnings() {
    return static_cast<int>(std::count_if(host.Messages().begin(), host.Messages().end(), [](const auto& m) {
      return m.request.prompt == kRetroActiveWarning && m.request.title == "WARNING ...";
    }));
  }
};

TEST(AdditionalsSection, EmptyAndNotUsedBoxesAreSavedAsUnused) {
  // Only four boxes are given; the rest of the array is filled with empty strings, which is why
  // the last line, lines[9], is "xxx" too. Ten lines are the marker plus nine boxes.
  std::array<std::string, kAdditionalRows> boxes{"Saturday School", "", kAdditionalNotUsed, "Clean-up"};
  const std::vector<std::string> lines = AdditionalsSectionLines(boxes);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], kDirectsMarker);
  EXPECT_EQ(lines[1], "Saturday School");
  EXPECT_EQ(lines[2], "xxx");
  EXPECT_EQ(lines[3], "xxx");
  EXPECT_EQ(lines[4], "Clean-up");
  EXPECT_EQ(lines[9], "xxx");
  EXPECT_EQ(AdditionalShown("xxx"), kAdditionalNotUsed);
  EXPECT_EQ(AdditionalShown("Detention"), "Detention");
}

TEST_F(AdditionalsPageTest, StagesAreShownAndTheFirstChangeWarnsOnce) {
  auto& table = s().core.site.ConsequenceTable;
  // Rows 1 to 3 get names and rows 4 to 7 are emptied, so both kinds of caption can be checked:
  // fixedCons(k) shows row k + 1, with "<not used>" for an empty name.
  for (std::size_t row = 1; row <= 7; ++row) table[row][0] = row <= 3 ? "Stage " + std::to_string(row) : "";
  AdditionalsPage& p = Page();
  EXPECT_EQ(p.fixedCons(0).Caption(), " 1 Stage 1");
  EXPECT_EQ(p.fixedCons(2).Caption(), " 3 Stage 3");
  EXPECT_EQ(p.fixedCons(3).Caption(), " 4 <not used>");
  EXPECT_EQ(p.fixedCons(6).Caption(), " 7 <not used>");
  // The additional consequences follow the seven regular stages in the same table, so box 0 shows
  // row 8.
  EXPECT_EQ(p.textadditional(0).Text(), table[8][0]);
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
  EXPECT_EQ(Warnings(), 0);  // filling the page is no change

  // One answer is queued for two edits: the second edit must not ask again.
  host.AnswerMessage(ui::MsgResult::OK, kRetroActiveWarning);
  p.textadditional(0).SetText("Saturday School");
  p.textadditional(1).SetText("");
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(s().siteEditor.SiteEditorDirty);

  // Leaving the tab with unsaved edits raises the save prompt, and Yes writes the section and
  // updates the table.
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  s().forms->Get<frmSiteEditor>().tabSiteData.UserChooseTab(1);
  const std::vector<std::string> section = Section4();
  ASSERT_EQ(section.size(), 10u);
  EXPECT_EQ(section[1], "Saturday School");
  EXPECT_EQ(section[2], "xxx");
  EXPECT_EQ(s().core.site.ConsequenceTable[8][0], "Saturday School");

  // Shown again: the emptied row as not used; a new first change warns again.
  s().forms->Get<frmSiteEditor>().tabSiteData.UserChooseTab(kSpecialConsequencesTab);
  EXPECT_EQ(p.textadditional(1).Text(), kAdditionalNotUsed);
  host.AnswerMessage(ui::MsgResult::OK, kRetroActiveWarning);
  p.textadditional(2).SetText("Lunch");
  p.textadditional(3).SetText("Lunch 2");
  // One warning from the first visit and one from this visit, although two boxes were changed in
  // each.
  EXPECT_EQ(Warnings(), 2);
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(AdditionalsPageTest, ThePrintoutShowsTheStoredNames) {
  // The name goes into the table before the window opens, so the printout can show it without an
  // edit or a save.
  s().core.site.ConsequenceTable[8][0] = "Saturday School";
  Page();
  s().forms->Get<frmSiteEditor>().cmdPrintForm.UserClick();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string dump = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  for (const char* text : {"Direct Administrative Assingment Consequences", "Regular Consequences:",
                           "Special Direct Assignment Consequences:", "Saturday School"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
}

// The focus moves from box 0 to box 4, so the last check proves that a box gets the window colour
// back when it loses the focus.
TEST_F(AdditionalsPageTest, TheBoxWithTheFocusIsGreenAndOnlyThatOne) {
  AdditionalsPage& p = Page();
  ASSERT_TRUE(p.textadditional(0).UserFocus());
  EXPECT_EQ(p.textadditional(0).BackColor(), ui::Rgb(128, 255, 128));
  ASSERT_TRUE(p.textadditional(4).UserFocus());
  EXPECT_EQ(p.textadditional(4).BackColor(), ui::Rgb(128, 255, 128));
  EXPECT_EQ(p.textadditional(0).BackColor(), ui::kSysWindowBackground);
}

}  // namespace
}  // namespace kvt::test
