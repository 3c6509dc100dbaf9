// The Infractions and Minor Infractions tabs: the list shown from the
// settings tables, edited on the page's own copy, added to with the next
// free code and saved into its section through the save prompt.

#include "siteeditor/infractions/InfractionsPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/SITEdata.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

class InfractionsPageTest : public SiteEditorTest {
 protected:
  // Both sections are saved before a window opens, so the page loads these known items. The
  // infractions take A to C and the minors G and H, which makes the first free code D on one tab
  // and A on the other.
  InfractionsPageTest() {
    s().startup.StartUpLogOn = false;
    SITEdata(s());
    EXPECT_EQ(SaveSitePart(s(), SitePart::Infractions, {"A1 Talking", "B2+Running", "C3^Fighting"}), SaveEnd::Saved);
    EXPECT_EQ(SaveSitePart(s(), SitePart::Minors, {"G1 Gum", "H2^Hat"}), SaveEnd::Saved);
  }
  // Tab 2 holds the infractions and tab 3 the minors. Both are served by the same page object, so
  // a reference taken on one tab shows the other list after a change of tab.
  InfractionsPage& Page(int tab) {
    frmSiteEditor& w = Open();
    w.tabSiteData.UserChooseTab(tab);
    return w.infractionsPage();
  }
  static std::vector<std::string> Items(const InfractionsPage& p) {
    std::vector<std::string> items;
    for (int k = 0; k < p.listInfraction.ListCount(); ++k) items.push_back(p.listInfraction.List(k));
    return items;
  }
  // Joins the three edit boxes as code|demerits|text, so one comparison covers them all. The flag
  // is not part of it; the option buttons show that.
  static std::string Fields(const InfractionsPage& p) {
    return p.textCode.Text() + "|" + p.textDemerits.Text() + "|" + p.textInfraction.Text();
  }
  // Section 1 or 2 of site.dat as written, without its "done".
  std::vector<std::string> Section(int section) {
    const std::vector<std::string> lines = ReadLines(s().fs, "site.dat");
    // The sections start after 13 head lines. The first runs up to the first "done" and the second
    // starts on the line after it.
    auto from = lines.begin() + 13;
    if (section == 2) from = std::find(from, lines.end(), "done") + 1;
    return {from, std::find(from, lines.end(), "done")};
  }
};

TEST_F(InfractionsPageTest, BothListsOpenWithTheirFirstItemHighlightedAndInTheFields) {
  InfractionsPage& p = Page(2);
  EXPECT_EQ(Items(p), (std::vector<std::string>{"A 1 Talking", "B 2+Running", "C 3^Fighting"}));
  EXPECT_EQ(p.listInfraction.ListIndex(), 0);
  EXPECT_EQ(Fields(p), "A|1|Talking");
  EXPECT_TRUE(p.optNone.Value());
  EXPECT_TRUE(p.cmdRemove.Enabled());
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
  // Item 2 carries the flag "^", which sets the Call Home button. Setting it from code must not
  // count as an edit, or just looking through the list would raise the save prompt.
  p.listInfraction.UserClickItem(2);
  EXPECT_EQ(Fields(p), "C|3|Fighting");
  EXPECT_TRUE(p.optCallHome.Value());
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);  // showing the flag is no edit

  frmSiteEditor& w = s().forms->Get<frmSiteEditor>();
  w.tabSiteData.UserChooseTab(3);
  EXPECT_EQ(w.Caption(), "KVT Site Data Editor - Minor Infractions/TimeOuts ");
  EXPECT_EQ(Items(p), (std::vector<std::string>{"G 1 Gum", "H 2^Hat"}));
  EXPECT_EQ(Fields(p), "G|1|Gum");
}

TEST_F(InfractionsPageTest, AnAddedItemChangesTheTablesOnlyWhenSaved) {
  for (const int tab : {2, 3}) {
    SCOPED_TRACE(tab);
    InfractionsPage& p = Page(tab);
    // A copy, not a reference, so it still holds the old codes when the tables are compared with
    // it after the add.
    const SiteTables before = s().core.site;
    p.listInfraction.UserClickItem(1);
    p.listInfraction.UserClickItem(0);
    p.cmdAdd.UserClick();
    EXPECT_EQ(p.textAddCode.Text(), tab == 2 ? "D" : "A");
    EXPECT_EQ(p.textAddDemerits.Text(), "1");  // the selected item's demerits proposed
    p.textAddDemerits.UserType("4");
    p.textAddInfraction.UserType("Late{Enter}");
    // Enter adds the item and keeps the add fields open for another one, so the code after the one
    // just used is offered: E after D, or B after A.
    EXPECT_EQ(p.textAddCode.Text(), tab == 2 ? "E" : "B");  // the next one proposed at once
    p.cmdDone.UserClick();
    const std::string added = tab == 2 ? "D 4 Late" : "A 4 Late";
    const std::vector<std::string> items = Items(p);
    EXPECT_NE(std::find(items.begin(), items.end(), added), items.end());
    // An entry window open now still reads codes, demerits and texts in step.
    EXPECT_EQ(s().core.site.InfractionCodes, before.InfractionCodes);
    EXPECT_EQ(s().core.site.MinorCodes, before.MinorCodes);
    EXPECT_TRUE(s().siteEditor.SiteEditorDirty);

    // The prompt comes when the tab is left. Only Yes writes the section and reads the new code
    // into the tables.
    host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
    s().forms->Get<frmSiteEditor>().tabSiteData.UserChooseTab(1);
    const std::string code = added.substr(0, 1);
    const std::string& codes = tab == 2 ? s().core.site.InfractionCodes : s().core.site.MinorCodes;
    EXPECT_NE(codes.find(code), std::string::npos);
    EXPECT_EQ(Section(tab == 2 ? 1 : 2),
              tab == 2 ? (std::vector<std::string>{"A1 Talking", "B2+Running", "C3^Fighting", "D4 Late"})
                       : (std::vector<std::string>{"A4 Late", "G1 Gum", "H2^Hat"}));
    // Unloaded so that the second pass opens a new window on the other tab.
    s().forms->Get<frmSiteEditor>().Unload();
  }
}

TEST_F(InfractionsPageTest, TheNextClickAfterAnAddCountsOnBothLists) {
  for (const int tab : {2, 3}) {
    SCOPED_TRACE(tab);
    InfractionsPage& p = Page(tab);
    p.cmdAdd.UserClick();
    p.textAddDemerits.UserType("5");
    p.textAddInfraction.UserType("Late{Enter}");
    p.cmdDone.UserClick();
    p.listInfraction.UserClickItem(1);
    // The item at index 1 differs between the tabs, as the new minor A sorts before G and the new
    // infraction D after C, so the code is compared with the list itself.
    EXPECT_EQ(Fields(p).substr(0, 1), p.listInfraction.List(1).substr(0, 1));
    // No throws the added item away; the unload would otherwise wait on an unanswered prompt.
    host.AnswerMessage(ui::MsgResult::No, "Save changes?");
    s().forms->Get<frmSiteEditor>().Unload();
  }
}

// Whatever the page did last, typing changes the item the fields show,
// and that item is the one highlighted.
TEST_F(InfractionsPageTest, TheFieldsAlwaysShowTheItemTypingChanges) {
  // Cuts the highlighted item at its fixed columns, code at 0, demerits at 2 and text from 4, and
  // compares that with the edit boxes. The flag at 3 is not compared. A failed ASSERT leaves only
  // this lambda, not the test.
  const auto expectInStep = [](const InfractionsPage& p, const char* at) {
    const int index = p.listInfraction.ListIndex();
    ASSERT_GE(index, 0) << at;
    const std::string item = p.listInfraction.List(index);
    EXPECT_EQ(Fields(p), item.substr(0, 1) + "|" + item.substr(2, 1) + "|" + item.substr(4)) << at;
  };
  InfractionsPage& p = Page(2);
  expectInStep(p, "on opening");
  // The demerits box holds one digit, so the typed 7 replaces the 1.
  p.textDemerits.UserType("7");
  EXPECT_EQ(p.listInfraction.List(0), "A 7 Talking");
  expectInStep(p, "after a demerit typed");

  p.listInfraction.UserClickItem(1);
  p.cmdAdd.UserClick();
  p.textAddInfraction.UserType("Late{Enter}");
  p.cmdDone.UserClick();
  // B was highlighted when Add Item was pressed, so its 2 demerits were proposed and kept. After
  // Done the highlight stands on the new item, not on B.
  EXPECT_EQ(p.listInfraction.List(p.listInfraction.ListIndex()), "D 2 Late");
  expectInStep(p, "after Add Item, Enter and Done");
  // Typing starts at the front of the text, hence "!Late". Only item D may change.
  p.textInfraction.UserType("!");
  EXPECT_EQ(Items(p), (std::vector<std::string>{"A 7 Talking", "B 2+Running", "C 3^Fighting", "D 2 !Late"}));

  // Item 2 is C. Once it is removed D moves up to index 2, and the 9 typed next must land on D.
  p.listInfraction.UserClickItem(2);
  p.cmdRemove.UserClick();
  expectInStep(p, "after a removal");
  p.textDemerits.UserType("9");
  EXPECT_EQ(Items(p), (std::vector<std::string>{"A 7 Talking", "B 2+Running", "D 9 !Late"}));
  host.AnswerMessage(ui::MsgResult::No, "Save changes?");
}

TEST_F(InfractionsPageTest, TypedCodesTheReaderWouldLoseAreRefusedAndAnExistingCodeIsOffered) {
  InfractionsPage& p = Page(2);
  p.cmdAdd.UserClick();
  for (const char* key : {"!", "0", " ", "#"}) {
    // A refused key gives exactly one beep and leaves the proposed D in the box.
    const int beeps = host.Beeps();
    p.textAddCode.UserType(key);
    EXPECT_EQ(host.Beeps(), beeps + 1) << key;
    EXPECT_EQ(p.textAddCode.Text(), "D") << key;
  }
  host.AnswerMessage(ui::MsgResult::Cancel, "Code exists. Change it?");
  // The lower-case b is taken as B, which exists at index 1, so its item is highlighted while the
  // question is asked. Cancel stays in the add fields, whereas OK closes them and shows the
  // existing item for editing.
  p.textAddCode.UserType("b");
  EXPECT_EQ(p.listInfraction.ListIndex(), 1);
  EXPECT_TRUE(p.textAddCode.Visible());  // Cancel proposes again
  EXPECT_EQ(p.textAddCode.Text(), "D");
  host.AnswerMessage(ui::MsgResult::OK, "Code exists. Change it?");
  p.textAddCode.UserType("c");
  EXPECT_FALSE(p.textAddCode.Visible());
  EXPECT_EQ(Fields(p), "C|3|Fighting");
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(InfractionsPageTest, AnAddWithoutDemeritsIsRefusedAndAFullListSaysSo) {
  InfractionsPage& p = Page(2);
  p.cmdAdd.UserClick();
  EXPECT_EQ(p.textAddDemerits.Text(), "1") << "the highlighted item's demerits proposed";
  p.textAddDemerits.SetText("");
  host.AnswerMessage(ui::MsgResult::OK, "Please enter the number of demerits!");
  // Enter with the demerits box empty shows the message and adds nothing, so the list stays at
  // three items.
  p.textAddInfraction.UserType("Late{Enter}");
  EXPECT_EQ(host.Messages().back().request.prompt, "Please enter the number of demerits!");
  EXPECT_EQ(Items(p).size(), 3u);

  std::vector<std::string> lines;
  for (const char* c = kInfractionAlphabet; *c; ++c) lines.push_back(std::string(1, *c) + "1 x");
  // The full list is saved and the window unloaded before Page is called again, because an open
  // page works on the copy it already loaded.
  ASSERT_EQ(SaveSitePart(s(), SitePart::Infractions, lines), SaveEnd::Saved);
  host.AnswerMessage(ui::MsgResult::No, "Save changes?");
  s().forms->Get<frmSiteEditor>().Unload();
  InfractionsPage& full = Page(2);
  EXPECT_EQ(Items(full).size(), lines.size());  // every code reads back
  const int notices = Notices();
  full.cmdAdd.UserClick();
  EXPECT_EQ(Notices(), notices + 1);
  EXPECT_FALSE(full.textAddCode.Visible());
}

// Starts from A, B, C. Removing the last item selects the one before it, B; removing A selects the
// item that takes its place, again B; removing B leaves the list empty and hides the fields.
TEST_F(InfractionsPageTest, RemovingSelectsTheNextOrLastItemAndTheEmptyListHidesTheFields) {
  InfractionsPage& p = Page(2);
  p.listInfraction.UserClickItem(2);
  p.cmdRemove.UserClick();
  EXPECT_EQ(Fields(p), "B|2|Running");
  p.listInfraction.UserClickItem(0);
  p.cmdRemove.UserClick();
  EXPECT_EQ(Fields(p), "B|2|Running");
  p.cmdRemove.UserClick();
  EXPECT_EQ(Items(p), std::vector<std::string>{});
  EXPECT_FALSE(p.textInfraction.Visible());
  // All the removals were made on the page's copy, so the tables still hold the built-in 0 and the
  // three codes. After the save only the 0 is left.
  EXPECT_EQ(s().core.site.InfractionCodes, "0ABC");
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  s().forms->Get<frmSiteEditor>().tabSiteData.UserChooseTab(1);
  EXPECT_EQ(Section(1), std::vector<std::string>{});  // "done" right after the head
  EXPECT_EQ(s().core.site.InfractionCodes, "0");
}

TEST_F(InfractionsPageTest, DemeritsTextAndFlagEditTheSelectedItem) {
  InfractionsPage& p = Page(2);
  p.listInfraction.UserClickItem(1);
  p.listInfraction.UserClickItem(0);
  // The x is no digit and is refused, so only the 7 gets in.
  p.textDemerits.UserType("x7");
  // Emptied first, since typing would otherwise add to "Talking" instead of replacing it.
  p.textInfraction.SetText("");
  p.textInfraction.UserType("Chat");
  p.optFading.UserClick();
  EXPECT_EQ(p.listInfraction.List(0), "A 7+Chat");
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  s().forms->Get<frmSiteEditor>().tabSiteData.UserChooseTab(1);
  EXPECT_EQ(Section(1), (std::vector<std::string>{"A7+Chat", "B2+Running", "C3^Fighting"}));
  // The fading codes come from the saved "+" flag, so finding A there proves that the tables were
  // filled again after the save.
  EXPECT_NE(s().core.site.FadingCodes.find('A'), std::string::npos);
}

TEST_F(InfractionsPageTest, TheSavedListIsPrintedInItsColumnsWithTheLegend) {
  Page(2);
  s().forms->Get<frmSiteEditor>().cmdPrintForm.UserClick();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string dump = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  // The item "B2+Running" is expected as four separate pieces, one for each column, with the bars
  // marking where a printed piece begins and ends.
  for (const char* text : {"|B|", "|2|", "|+|", "|Running|", " '__ Fading/Call Home Flag",
                           " '__ Demerits for Infraction", " '__ Infraction Entry Code"}) {
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
  }
}

}  // namespace
}  // namespace kvt::test
