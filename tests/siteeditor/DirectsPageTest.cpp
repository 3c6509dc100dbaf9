// The Admin. Assign. tab: numbered items from the direct-assignment
// codes, the next free number proposed, item Z kept, saved as section 5.

#include "siteeditor/directs/DirectsPage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/SITEdata.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "siteeditor/additionals/Additionals.h"
#include "siteeditor/rewrite/SettingsRewrite.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

// Codes are numbered by their place in the alphabet, counted from 1: a to z give 01 to 26, A to Z
// 27 to 52, and 0 to 9 53 to 62. DirectCodeOf goes back from the two digits at the start of an
// item.
TEST(DirectNumbers, EachCodeHasItsTwoDigitPlaceAndBack) {
  struct Case {
    char code;
    const char* number;
  };
  for (const Case& c : {Case{'a', "01"}, Case{'z', "26"}, Case{'A', "27"}, Case{'Z', "52"}, Case{'0', "53"},
                        Case{'9', "62"}}) {
    EXPECT_EQ(DirectNumber(c.code), c.number) << c.code;
    EXPECT_EQ(DirectCodeOf(std::string(c.number) + " text"), c.code) << c.number;
  }
  // A character outside the alphabet has no number, and numbers just outside 01 to 62 have no
  // code.
  EXPECT_EQ(DirectNumber('!'), "");
  EXPECT_EQ(DirectCodeOf("00 x"), std::nullopt);
  EXPECT_EQ(DirectCodeOf("63 x"), std::nullopt);
  const std::string all = kDirectAlphabet;
  EXPECT_EQ(ProposedDirectCode(all), std::nullopt);
  // The first gap is proposed, not the code after the last one used: "abd" lacks c. With the whole
  // alphabet taken there is nothing to propose.
  EXPECT_EQ(ProposedDirectCode("abd"), 'c');
}

class DirectsPageTest : public SiteEditorTest {
 protected:
  // Code c is left out on purpose, so 03 is the first free number, and Z is there to stand as item
  // 52. EXPECT is used because googletest's ASSERT macros can't be used in a constructor.
  DirectsPageTest() {
    s().startup.StartUpLogOn = false;
    SITEdata(s());
    EXPECT_EQ(SaveSitePart(s(), SitePart::Directs, {"a Fighting", "b Theft", "d Vandalism", "Z Other"}),
              SaveEnd::Saved);
  }
  // Choosing this tab shows the warning, so its answer has to be queued before the window is
  // opened.
  DirectsPage& Page() {
    host.AnswerMessage(ui::MsgResult::OK, kRetroActiveWarning);
    frmSiteEditor& w = Open();
    w.tabSiteData.UserChooseTab(kDirectsTab);
    return w.directsPage();
  }
  static std::vector<std::string> Items(const DirectsPage& p) {
    std::vector<std::string> items;
    for (int k = 0; k < p.listDirects.ListCount(); ++k) items.push_back(p.listDirects.List(k));
    return items;
  }
  // Skips the 13 head lines, then steps past four "done" lines to reach the fifth section. The
  // file must hold all four, as each step goes one beyond the "done" it found.
  std::vector<std::string> Section5() {
    const std::vector<std::string> lines = ReadLines(s().fs, "site.dat");
    auto from = lines.begin() + 13;
    for (int k = 0; k < 4; ++k) from = std::find(from, lines.end(), "done") + 1;
    return {from, std::find(from, lines.end(), "done")};
  }
};

TEST_F(DirectsPageTest, TheFreeNumberIsProposedAndSavedInItsPlace) {
  DirectsPage& p = Page();
  EXPECT_EQ(Items(p), (std::vector<std::string>{"01 Fighting", "02 Theft", "04 Vandalism", "52 Other"}));
  EXPECT_EQ(host.PendingAnswers(), 0u);  // the warning shown
  p.cmdAddDirect.UserClick();
  EXPECT_EQ(p.NewCode.Caption(), "03");
  // Enter adds the item under 03. As 04 is already Vandalism, the next proposal is 05.
  p.textAddDirect.UserType("Weapons{Enter}");
  EXPECT_EQ(p.NewCode.Caption(), "05");  // the next one proposed at once
  p.cmdDoneDirect.UserClick();
  EXPECT_EQ(Items(p)[2], "03 Weapons");
  EXPECT_EQ(s().core.site.DirectCodes.find('c'), std::string::npos);  // the tables wait for the save
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  s().forms->Get<frmSiteEditor>().tabSiteData.UserChooseTab(1);
  EXPECT_EQ(Section5(), (std::vector<std::string>{"a Fighting", "b Theft", "c Weapons", "d Vandalism", "Z Other"}));
  EXPECT_NE(s().core.site.DirectCodes.find('c'), std::string::npos);
}

TEST_F(DirectsPageTest, ARemovedNumberIsGivenAgainAndItemZStays) {
  DirectsPage& p = Page();
  p.listDirects.UserClickItem(1);
  p.cmdRemoveDirect.UserClick();
  // With item 1 (02 Theft) gone, the index stays at 1, which is now 04 Vandalism, and item 2 is 52
  // Other.
  EXPECT_EQ(p.listDirects.ListIndex(), 1);
  p.listDirects.UserClickItem(2);
  EXPECT_EQ(p.NewCode.Caption(), "52");
  const int beeps = host.Beeps();
  // Item Z can't be removed: the click gives one beep and the list keeps its three items.
  p.cmdRemoveDirect.UserClick();
  EXPECT_EQ(host.Beeps(), beeps + 1);
  EXPECT_EQ(Items(p), (std::vector<std::string>{"01 Fighting", "04 Vandalism", "52 Other"}));
  p.cmdAddDirect.UserClick();
  EXPECT_EQ(p.NewCode.Caption(), "02");
  // Text typed and Add Item pressed again is dropped; the add field stays.
  p.textAddDirect.UserType("Skipping");
  p.cmdAddDirect.UserClick();
  EXPECT_EQ(p.textAddDirect.Text(), "");
  EXPECT_TRUE(p.textAddDirect.Visible());
}

TEST_F(DirectsPageTest, AFullListSaysSo) {
  // One item for each code, 26 + 26 + 10 = 62, is saved before the window opens, so the page loads
  // a full list. Add Item then only gives a notice and the add field stays hidden.
  std::vector<std::string> lines;
  for (const char* c = kDirectAlphabet; *c; ++c) lines.push_back(std::string(1, *c) + " item");
  ASSERT_EQ(SaveSitePart(s(), SitePart::Directs, lines), SaveEnd::Saved);
  DirectsPage& p = Page();
  EXPECT_EQ(Items(p).size(), 62u);
  const int notices = Notices();
  p.cmdAddDirect.UserClick();
  EXPECT_EQ(Notices(), notices + 1);
  EXPECT_FALSE(p.textAddDirect.Visible());
}

TEST_F(DirectsPageTest, ThePrintoutListsTheItems) {
  Page();
  s().forms->Get<frmSiteEditor>().cmdPrintForm.UserClick();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string dump = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  for (const char* text : {"Direct Administrative Assignment Infractions", "Direct Assignment Infraction List:",
                           "04 Vandalism"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
}

}  // namespace
}  // namespace kvt::test
