// The Options #1 tab: the site.dat header as it is saved and read back,
// the range resets with their one warning, the level titles, the Welcome
// Back extra line moving between its two files, the masked code.

#include "siteeditor/options1/Options1Page.h"

#include <gtest/gtest.h>

#include "core/settings/SITEdata.h"
#include "core/settings/SettingsDefaults.h"
#include "core/settings/SiteFile.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "siteeditor/options1/Options1Save.h"
#include "siteeditor/options2/OptionsTail.h"
#include "siteeditor/rewrite/SiteSections.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

// Checks the way from typed options to site.dat and back at two depths. The first two tests call
// plain functions: fields become header lines, the lines are read into tables again, and bad
// fields return to their defaults. The others drive the page through the editor's tabs, where
// leaving the tab is what starts the save, so answers to its prompts must be queued before the tab
// changes. Afterwards the files are read again and compared with what was typed.
const std::array<std::string, 5> kTitles{"All Star", "Quorin Level One", "Quorin Level Two", "Quorin Level Three",
                                         "Quorin Level Four"};

// Puts the given header over the default site lines and runs the reader on the result, so a test
// sees what would be loaded. The outcome must be Loaded, so a header that upsets the reader shows
// up here and not as a puzzling value later.
SiteTables HeaderReadBack(const std::vector<std::string>& head) {
  const auto lines = WithSitePart(DefaultSiteLines("716"), SitePart::Head, head);
  EXPECT_TRUE(lines.has_value());
  SiteTables t;
  EXPECT_EQ(ReadSiteLines(*lines, false, t).outcome, SiteOutcome::Loaded);
  return t;
}

TEST(LevelOptions, TheHeaderLinesCarryTheLevelsAndWindowsAsTheReaderTakesThem) {
  struct Case {
    const char *one, *two, *three;
    const char *line3, *line5;
    long readOne, readTwo;
  };
  for (const Case& c : {Case{"0", "10", "20", "10", "21", 0, 10}, Case{"5", "10", "20", "5010", "21", 5, 10},
                        Case{"abc", "10", "20", "10", "21", 0, 10}, Case{"0", "1000", "1200", "1000", "1201", 0, 1000}}) {
    SCOPED_TRACE(c.line3);
    Options1Fields f;
    f.max1 = c.one;
    f.max2 = c.two;
    f.max3 = c.three;
    f.principal = "Dr. Lee";
    f.verificationCode = "4321";
    const std::vector<std::string> head = SiteHeaderLines(f);
    ASSERT_EQ(head.size(), 13u);
    EXPECT_EQ(head[2], c.line3);
    EXPECT_EQ(head[4], c.line5);
    const SiteTables t = HeaderReadBack(head);
    EXPECT_EQ(t.LevelOneMax, c.readOne);
    EXPECT_EQ(t.LevelTwoMax, c.readTwo);
    EXPECT_EQ(t.VerificationCode, "4321");
  }
  Options1Fields f;
  f.callHome = true;
  f.callHomeDays = "21";
  f.callHomeEvents = "3";
  f.shortWindow = "7";
  // With 3 events the line holds just the days; with 4 the count is added after a colon.
  EXPECT_EQ(SiteHeaderLines(f)[6], "21");
  f.callHomeEvents = "4";
  EXPECT_EQ(SiteHeaderLines(f)[6], "21:4");
  // Switched off, the non-progressive window is written as 0 even with 14 in the box, giving 0:7,
  // where 7 is the short window. The yes or no on the line before tells this apart from a window
  // that is on with 0 days.
  f.nonProg = false;
  f.nonProgDays = "14";
  EXPECT_EQ(SiteHeaderLines(f)[7], "no");
  EXPECT_EQ(SiteHeaderLines(f)[8], "0:7");
  f.nonProg = true;
  f.nonProgDays = "0";
  EXPECT_EQ(SiteHeaderLines(f)[7], "yes");
  EXPECT_EQ(SiteHeaderLines(f)[8], "0:7");
  f.economy = PrintEconomy::OnePerPage;
  EXPECT_EQ(SiteHeaderLines(f)[1], "3");
  EXPECT_TRUE(HeaderReadBack(SiteHeaderLines(f)).OnePerPage);
}

TEST(LevelOptions, OutOfRangeFieldsTakeTheirDefaultsAndSayItOnce) {
  struct Case {
    const char* what;
    std::function<void(Options1Fields&)> set;
    std::function<bool(const Options1Fields&)> reset;
    bool order;
  };
  const Case cases[] = {
      {"levels out of order", [](Options1Fields& f) { f.max1 = "0"; f.max2 = "15"; f.max3 = "12"; },
       [](const Options1Fields& f) { return f.max1 == "0" && f.max2 == "10" && f.max3 == "20"; }, true},
      {"level Two past what line 3 holds", [](Options1Fields& f) { f.max2 = "1500"; f.max3 = "2000"; },
       [](const Options1Fields& f) { return f.max2 == "10"; }, true},
      {"no events", [](Options1Fields& f) { f.callHomeEvents = "0"; },
       [](const Options1Fields& f) { return f.callHomeEvents == "3"; }, false},
      {"no call-home days", [](Options1Fields& f) { f.callHomeDays = ""; },
       [](const Options1Fields& f) { return f.callHomeDays == "21"; }, false},
      {"a long non-progressive window", [](Options1Fields& f) { f.nonProgDays = "20"; },
       [](const Options1Fields& f) { return f.nonProgDays == "7"; }, false},
      {"a long short window", [](Options1Fields& f) { f.shortWindow = "15"; },
       [](const Options1Fields& f) { return f.shortWindow == "7"; }, false},
      {"no copies", [](Options1Fields& f) { f.copies = ""; }, [](const Options1Fields& f) { return f.copies == "2"; },
       false},
      {"an empty code", [](Options1Fields& f) { f.verificationCode = ""; },
       [](const Options1Fields& f) { return f.verificationCode == "716"; }, false},
      {"an empty title", [](Options1Fields& f) { f.aliases[3] = " "; },
       [](const Options1Fields& f) { return f.aliases[3] == "Quorin Level Three"; }, false},
      {"no person in charge", [](Options1Fields& f) { f.principal = ""; },
       [](const Options1Fields& f) { return f.principal == "Dean"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options1Fields f;
    f.principal = "Dean";
    f.verificationCode = "9";
    f.aliases = kTitles;
    // Run first on the untouched fields, so that a reset reported afterwards must come from the
    // change.
    EXPECT_FALSE(ResetOutOfRange(f, "Dean", "716", kTitles).any) << "the fields as they start are in range";
    c.set(f);
    const Options1Reset reset = ResetOutOfRange(f, "Dean", "716", kTitles);
    EXPECT_TRUE(reset.any);
    EXPECT_EQ(reset.levelOrder, c.order);
    EXPECT_TRUE(c.reset(f));
  }
  // Equal maxima pass: the order check objects to a maximum below the one before it, not to a tie.
  Options1Fields equal;
  equal.max2 = equal.max3 = "10";
  equal.principal = "Dean";
  equal.verificationCode = "9";
  equal.aliases = kTitles;
  EXPECT_FALSE(ResetOutOfRange(equal, "Dean", "716", kTitles).any) << "equal maxima are stored";
}

// Starts each test with the site settings loaded but the editor still closed. It opens at Page(),
// so a test can first take a copy of site.dat.
class Options1PageTest : public SiteEditorTest {
 protected:
  Options1PageTest() {
    s().startup.StartUpLogOn = false;
    SITEdata(s());
  }
  frmSiteEditor& Editor() { return s().forms->Get<frmSiteEditor>(); }
  Options1Page& Page() {
    Open().tabSiteData.UserChooseTab(kOptions1Tab);
    return Editor().options1Page();
  }
  // The answer is queued first because the prompt comes up during the tab change. Use it after an
  // edit: with nothing to save there is no prompt, and the answer stays in the queue.
  void Leave() {
    host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
    Editor().tabSiteData.UserChooseTab(kInfoTab);
  }
  // The header is the first 13 lines, the count SiteHeaderLines gives; the file must hold at least
  // that many.
  std::vector<std::string> Head() {
    const std::vector<std::string> lines = ReadLines(s().fs, "site.dat");
    return {lines.begin(), lines.begin() + 13};
  }
  bool Has(const char* file) { return s().fs.FileExists(file); }
};

TEST_F(Options1PageTest, ThePageShowsTheHeaderAndSavesItWithTheTitles) {
  Options1Page& p = Page();
  EXPECT_EQ(Editor().Caption(), "KVT Site Data Editor - Options Group 1");
  EXPECT_EQ(p.textMax2.Text(), "10");
  EXPECT_EQ(p.chkIncludeCallHome.Value(), ui::kChecked);
  EXPECT_EQ(p.textVerificationCode.PasswordChar(), '*');
  EXPECT_EQ(p.textVerificationCode.Text(), "716");
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
  p.TextMax1.UserSetValue("5");
  p.textCallHomeEvents.UserSetValue("4");
  p.optSaveTime.UserClick();
  p.textPrincipal.UserSetValue("Dean of Students");
  p.textVerificationCode.UserSetValue("2468");
  p.Alias(2).UserSetValue("Yellow");
  Leave();
  EXPECT_EQ(Head(), (std::vector<std::string>{"Dean of Students", "1", "5010", "20", "21", "yes", "21:4", "yes", "7:7",
                                              "yes", "yes", "2468", "1"}));
  EXPECT_EQ(s().core.site.LevelOneMax, 5);
  EXPECT_EQ(s().core.site.VerificationCode, "2468");
  EXPECT_EQ(ReadLines(s().fs, "QXalias.dat")[2], "Yellow");
  EXPECT_EQ(s().core.site.LevelTitles[2], "Yellow");
}

TEST_F(Options1PageTest, ResetFieldsAreSavedWithOneWarningAndTheLevelOrderBeeps) {
  Options1Page& p = Page();
  p.textMax2.UserSetValue("15");
  p.textMax3.UserSetValue("12");
  p.Alias(3).UserSetValue("");
  p.textNumberOfLists.UserSetValue("");
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  host.AnswerMessage(ui::MsgResult::OK, kOptionsResetWarning);
  const int beeps = host.Beeps();
  Editor().tabSiteData.UserChooseTab(kInfoTab);
  EXPECT_EQ(host.Beeps(), beeps + 2) << "the tab's own save prompt, then the maxima put back";
  EXPECT_EQ(Head()[2], "10");
  EXPECT_EQ(Head()[3], "20");
  // The 1 shows which step acted: leaving the box puts 1 there, while ResetOutOfRange would have
  // given 2.
  EXPECT_EQ(Head()[12], "1") << "the emptied copies box was put right as the tab was left";
  EXPECT_EQ(ReadLines(s().fs, "QXalias.dat")[3], "Quorin Level Three");
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Options1PageTest, ATitleTheReaderWouldTakeForACommentIsRefusedAndNothingIsWritten) {
  const std::string site = ReadAll(s().fs, "site.dat");
  Options1Page& p = Page();
  p.textPrincipal.UserSetValue("#1 Principal");
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  host.AnswerMessage(ui::MsgResult::OK, "The person in charge cannot begin with");
  Editor().tabSiteData.UserChooseTab(kInfoTab);
  EXPECT_EQ(ReadAll(s().fs, "site.dat"), site);
  // The titles are saved along with the header, so a refused header must leave their file unmade
  // too.
  EXPECT_FALSE(Has("QXalias.dat"));
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(Options1PageTest, TheExtraLineWaitsInTheOldFileWhileTheListsAreOff) {
  Options1Page& p = Page();
  p.ExtraText.UserSetValue("Welcome back!");
  Leave();
  EXPECT_TRUE(Has(kExtraWelcome));
  EXPECT_FALSE(Has(kOldExtraWelcome));

  Editor().tabSiteData.UserChooseTab(kOptions1Tab);
  // This click turns the lists off. The line can then no longer be edited, and the save moves it
  // to the other file.
  p.chkIncludeBetter.UserClick();
  EXPECT_FALSE(p.ExtraText.Enabled());
  Leave();
  EXPECT_FALSE(Has(kExtraWelcome));
  EXPECT_EQ(ReadLines(s().fs, kOldExtraWelcome)[0], "Welcome back!");
  Editor().tabSiteData.UserChooseTab(kOptions1Tab);
  EXPECT_EQ(p.ExtraText.Text(), "Welcome back!") << "shown from where it waits";

  p.chkIncludeBetter.UserClick();
  Leave();
  EXPECT_EQ(ReadLines(s().fs, kExtraWelcome)[0], "Welcome back!");
  EXPECT_FALSE(Has(kOldExtraWelcome));

  Editor().tabSiteData.UserChooseTab(kOptions1Tab);
  p.ExtraText.UserSetValue("");
  Leave();
  EXPECT_FALSE(Has(kExtraWelcome));
  EXPECT_FALSE(Has(kOldExtraWelcome));
}

TEST_F(Options1PageTest, LeavingABoxPutsItsValueRightAndTheCallHomeBoxLocksItsFields) {
  Options1Page& p = Page();
  p.textNumberOfLists.UserSetValue("0");
  p.textPrincipal.UserFocus();
  EXPECT_EQ(p.textNumberOfLists.Text(), "1");
  p.textNonProgDays.UserSetValue("30");
  p.textPrincipal.UserFocus();
  // Leaving the box brings 30 down to 14, whereas ResetOutOfRange puts a 20 back to 7.
  EXPECT_EQ(p.textNonProgDays.Text(), "14");
  p.textVerificationCode.UserSetValue("");
  p.textPrincipal.UserFocus();
  EXPECT_EQ(p.textVerificationCode.Text(), "716");
  p.chkIncludeCallHome.UserClick();
  EXPECT_TRUE(p.textCallHomeDays.Locked());
  p.chkIncludeNonProg.UserClick();
  // Switching off locks the box but leaves 14 on view; the 0 appears just in the saved line, 0:7.
  EXPECT_EQ(p.textNonProgDays.Text(), "14");
  EXPECT_TRUE(p.textNonProgDays.Locked());
  Leave();
  EXPECT_EQ(Head()[5], "no");
  EXPECT_EQ(Head()[7], "no");
  EXPECT_EQ(Head()[8], "0:7");
}

TEST_F(Options1PageTest, ThePrintoutNeverShowsTheVerificationCode) {
  Options1Page& p = Page();
  p.textVerificationCode.UserSetValue("8642");
  p.ExtraText.UserSetValue("See you soon");
  Leave();
  Editor().tabSiteData.UserChooseTab(kOptions1Tab);
  Editor().cmdPrintForm.UserClick();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string dump = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  // The ranges come from the maxima 10 and 20: the second level starts at 11 and the third lies
  // above 20. Labels are matched letter for letter as printed.
  for (const char* text : {"Options Group 1", "Demerits for QX2", "11 -20", "> 20", "Quorin Level Aliases",
                           "Call Home Option  [ON/OFF]", "Person in charge of displine:", "See you soon",
                           "Save Paper [YES/NO]"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
  EXPECT_EQ(dump.find("8642"), std::string::npos);
}

}  // namespace
}  // namespace kvt::test
