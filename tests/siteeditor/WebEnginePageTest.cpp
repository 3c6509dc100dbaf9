// The web engine page: htmlpath and htmlpath.txt as the engine is switched
// on, off and pointed at a folder; Refresh Web touching only the engine's
// own files; the home-page message and the news-bar words; viewing.

#include "siteeditor/web/WebEnginePage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/services/MasterLog.h"
#include "core/services/TimerControl.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "siteeditor/web/WebSettings.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

// Tests the web engine's settings helpers alone, then its editor page with real clicks. Two files
// in the shared folder carry the state between stations: htmlpath names the folder in use and
// htmlpath.txt one that is parked, while WebPath and WebEngineOn hold the same state in memory.
// The fixture replaces the two publishing ports with recorders, so changes in the web folder come
// from the page's own copying and deleting. Tests queue answers or set a responder before the
// click that asks.
TEST(WebSettings, NewsWordsAreStoredInQuotesUnlessTypedSo) {
  struct Case {
    const char* typed;
    std::optional<std::string> stored;
  };
  const Case cases[] = {
      {"sports,music, art", "\"sports\",\"music\",\" art\""},
      {"band", "\"band\""},
      {"\"sports\",\"music\"", "\"sports\",\"music\""},
      {"\"sports,music", std::nullopt},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredNewsKey(c.typed), c.stored) << c.typed;
  // The quotes stay on each word, and a blank inside them does not split it.
  EXPECT_EQ(NewsWords("\"a\",\"b c\",\"d\""), (std::vector<std::string>{"\"a\"", "\"b c\"", "\"d\""}));
}

TEST(WebSettings, OnlyTheEnginesOwnFilesAreItsToReplace) {
  // Seed names are matched without regard to case, so MENU.TXT is covered by menu.txt.
  const std::vector<std::string> seeds = {"index.txt", "menu.txt", "kvt.css"};
  for (const char* own : {"index.txt", "MENU.TXT", "kvt.css", "Index.htm", "kvtindex.htm", "search.htm",
                          "KVThtmlQX3L.htm", "GR02a.htm", "QX0L.web"})
    EXPECT_TRUE(IsWebEngineFile(own, seeds)) << own;
  // GR07a.htm and QX5L.web differ from the engine's GR02a.htm and QX0L.web by one digit only, and
  // index.html from Index.htm by its ending. A looser match would delete or overwrite a school's
  // file.
  for (const char* school : {"HomePageText.txt", "NewsKey.txt", "report.doc", "index.html", "GR07a.htm", "QX5L.web",
                             "photo.jpg"})
    EXPECT_FALSE(IsWebEngineFile(school, seeds)) << school;
  // Neither the case of the name nor a closing backslash changes the result.
  for (const char* sub : {"c:\\web\\Images", "c:\\web\\images\\", "c:\\web\\Bulletins", "c:\\web\\bulletins"})
    EXPECT_TRUE(IsWebSubfolder(sub)) << sub;
  EXPECT_FALSE(IsWebSubfolder("c:\\web\\pages"));
  // A blank goes in before a backslash where the next part would pass the width. With 12,
  // c:\\schools is 10 long and cannot take \\lincoln, while \\lincoln\\web is exactly 12 and stays
  // together.
  EXPECT_EQ(WrappedWebPath("c:\\schools\\lincoln\\web\\pages", 12), "c:\\schools \\lincoln\\web \\pages");
  EXPECT_EQ(WrappedWebPath("c:\\web", 12), "c:\\web");
  // The second part is 22 characters long, over the width of 12, but a part is not cut within
  // itself.
  EXPECT_EQ(WrappedWebPath("c:\\averyveryverylongname", 12), "c: \\averyveryverylongname");
  // Slashes and the colon after file stay as they are; blanks, ampersands, semicolons and quotes
  // in the path become percent codes.
  EXPECT_EQ(FileUrl("/srv/kvt web/index.htm"), "file:///srv/kvt%20web/index.htm");
  EXPECT_EQ(FileUrl("/a/x&y;\"z\"/i.htm"), "file:///a/x%26y%3B%22z%22/i.htm");
}

// Each test gets its own shared folder, seed files and recorders. The port callbacks write into
// this object's members, so they depend on the fixture being alive.
class WebEnginePageTest : public SiteEditorTest {
 protected:
  WebEnginePageTest() {
    s().startup.StartUpLogOn = false;
    s().fs.MkDir("c:\\share");
    s().core.sharing.SetSharedFolder("c:\\share\\");
    // The program's seed files.
    s().fs.MkDir("c:\\kvt\\html");
    s().fs.MkDir("c:\\kvt\\html\\images");
    WriteLines(s().fs, "c:\\kvt\\html\\index.txt", {"seed index"});
    WriteLines(s().fs, "c:\\kvt\\html\\menu.txt", {"seed menu"});
    WriteLines(s().fs, "c:\\kvt\\html\\images\\logo.gif", {"logo"});
    // Counts the call and reports pages as written without writing one, so a page missing from the
    // web folder after a refresh was deleted and not replaced.
    s().ports.sharing.publishWeb = [this](ProgramState& st) {
      ++pagesWritten;
      st.core.WebPagesWritten = true;
    };
    // Notes the page's name and reports success; the order of the names is the order of rendering.
    s().ports.sharing.renderListPage = [this](ProgramState&, const std::string& page, const WebListPage&) {
      rendered.push_back(page);
      return true;
    };
  }
  // A finished set-up: htmlpath names c:\web, which holds the seed files.
  void FinishedSetUp() {
    // The index here has its own text, so a test can tell by reading it whether the seed index was
    // copied over it.
    s().fs.MkDir("c:\\web");
    WriteLines(s().fs, "c:\\web\\index.txt", {"school's index"});
    WriteLines(s().fs, "c:\\share\\htmlpath", {"kvt21", "c:\\web\\"});
    // Memory is set by hand to agree with the file just written, since nothing here loads it.
    s().core.sharing.WebPath = "c:\\web\\";
    s().core.sharing.WebEngineOn = true;
  }
  WebEnginePage& Page() {
    frmSiteEditor& w = Open();
    w.tabSiteData.UserChooseTab(kWebTab);
    return w.webPage();
  }
  // A file that does not exist gives an empty list, so a comparison fails cleanly. An empty file
  // can look the same, so absence is checked with FileExists.
  std::vector<std::string> LinesOf(const std::string& path) {
    return s().fs.FileExists(path) ? ReadLines(s().fs, path) : std::vector<std::string>{};
  }
  // A message with only an OK button gets OK whatever was asked for; the given answer goes to the
  // others. It stays in force until another responder replaces it.
  void AnswerAll(ui::MsgResult answer = ui::MsgResult::OK) {
    host.SetMessageResponder([answer](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : answer;
    });
  }
  // Searches every message shown so far in the test, not just the last, for a part of its text.
  bool Told(const std::string& text) {
    for (const auto& m : host.Messages())
      if (m.request.prompt.find(text) != std::string::npos) return true;
    return false;
  }

  // Tests that loop over cases must set this back to 0 themselves.
  int pagesWritten = 0;
  std::vector<std::string> rendered;
};

TEST_F(WebEnginePageTest, SwitchingOnWithNeitherFileWritesTheDefaultAndCloseTakesItBack) {
  WebEnginePage& p = Page();
  EXPECT_TRUE(p.chkActivate.Visible());
  EXPECT_FALSE(p.Frame21.Visible());
  p.chkActivate.UserClick();
  // The default is written without a closing backslash, while a folder the user has set gets one.
  // WebPath stays empty until then, although the engine already counts as on.
  EXPECT_EQ(LinesOf("c:\\share\\htmlpath"), (std::vector<std::string>{"kvt21", "c:\\share\\html"}));
  EXPECT_TRUE(s().fs.FolderExists("c:\\share\\html"));
  EXPECT_EQ(s().core.sharing.WebPath, "");  // not chosen yet
  EXPECT_TRUE(s().core.sharing.WebEngineOn);
  EXPECT_TRUE(p.Frame21.Visible());
  EXPECT_TRUE(p.chkWebOff.Visible());
  EXPECT_EQ(p.WebDir.Path(), "c:\\share\\html");
  // Closing with the default never confirmed undoes the switch: both htmlpath and the folder made
  // for it go.
  host.AnswerMessage(ui::MsgResult::OK, "Your web page was not activated");
  s().forms->Get<frmSiteEditor>().Command1.UserClick();
  EXPECT_FALSE(s().fs.FileExists("c:\\share\\htmlpath"));
  EXPECT_FALSE(s().fs.FolderExists("c:\\share\\html"));
}

TEST_F(WebEnginePageTest, AParkedFolderIsTakenBackOnYesAndKeptOnNo) {
  s().fs.MkDir("c:\\old");
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    s().core.sharing.WebPath = "";
    // The Yes round leaves its htmlpath behind; without this the No round would not start from an
    // engine that is switched off.
    if (s().fs.FileExists("c:\\share\\htmlpath")) s().fs.Kill("c:\\share\\htmlpath");
    WriteLines(s().fs, "c:\\share\\htmlpath.txt", {"kvt21", "c:\\old\\"});
    WebEnginePage& p = Page();
    host.AnswerMessage(yes ? ui::MsgResult::Yes : ui::MsgResult::No, "Would you like to try using c:\\old\\ again?");
    p.chkActivate.UserClick();
    EXPECT_EQ(host.PendingAnswers(), 0u);
    if (yes) {
      EXPECT_EQ(LinesOf("c:\\share\\htmlpath"), (std::vector<std::string>{"kvt21", "c:\\old\\"}));
      // Taking the folder back moves the setting, so the parked file must not remain beside the
      // active one.
      EXPECT_FALSE(s().fs.FileExists("c:\\share\\htmlpath.txt"));
      EXPECT_EQ(s().core.sharing.WebPath, "c:\\old\\");
    } else {
      // After No the engine still goes on, with the default folder, and the parked file keeps its
      // old content.
      EXPECT_EQ(LinesOf("c:\\share\\htmlpath"), (std::vector<std::string>{"kvt21", "c:\\share\\html"}));
      EXPECT_EQ(LinesOf("c:\\share\\htmlpath.txt"), (std::vector<std::string>{"kvt21", "c:\\old\\"}));
      EXPECT_EQ(s().core.sharing.WebPath, "");
    }
    // Closing the editor makes the next round's Page() open it afresh against the files set up
    // there.
    s().forms->Get<frmSiteEditor>().Unload();
  }
}

TEST_F(WebEnginePageTest, SwitchingOffParksHtmlpathForEveryStationEvenOverAnOlderParkedOne) {
  FinishedSetUp();
  // An older parked file already has the target name, so switching off has to replace it and not
  // stop there or keep its content.
  WriteLines(s().fs, "c:\\share\\htmlpath.txt", {"kvt20", "c:\\older\\"});
  WebEnginePage& p = Page();
  EXPECT_TRUE(p.chkWebOff.Visible());  // the engine is on: its settings shown
  p.chkWebOff.UserClick();
  EXPECT_FALSE(s().fs.FileExists("c:\\share\\htmlpath"));
  EXPECT_EQ(LinesOf("c:\\share\\htmlpath.txt"), (std::vector<std::string>{"kvt21", "c:\\web\\"}));
  EXPECT_EQ(s().core.sharing.WebPath, "");
  EXPECT_FALSE(s().core.sharing.WebEngineOn);
  EXPECT_FALSE(p.Frame21.Visible());
  EXPECT_FALSE(p.cmdRefresh.Visible());
  EXPECT_TRUE(p.chkActivate.Visible());
}

TEST_F(WebEnginePageTest, WithoutASharedFolderNothingIsWritten) {
  s().core.sharing.SetSharedFolder("");
  WebEnginePage& p = Page();
  host.AnswerMessage(ui::MsgResult::OK, "Please set your sharing path first. Call (555) 010-0199 for assistance.");
  p.chkActivate.UserClick();
  EXPECT_EQ(host.PendingAnswers(), 0u);
  // The folder still exists on disk although it is no longer the shared one, so this also catches
  // a write to the old path.
  EXPECT_FALSE(s().fs.FileExists("c:\\share\\htmlpath"));
  EXPECT_FALSE(s().core.sharing.WebEngineOn);
}

TEST_F(WebEnginePageTest, SetPathNowNamesTheFolderAndSeedsAFolderWithoutTemplates) {
  // The first folder already has an index.txt and must keep it; the second has none and gets the
  // seed files and a first set of pages.
  for (const bool seeded : {true, false}) {
    SCOPED_TRACE(seeded ? "seeded" : "new");
    const std::string folder = seeded ? "c:\\seeded" : "c:\\fresh";
    s().fs.MkDir(folder);
    if (seeded) WriteLines(s().fs, folder + "\\index.txt", {"school's index"});
    WriteLines(s().fs, "c:\\share\\htmlpath.txt", {"kvt21", "c:\\old\\"});
    if (s().fs.FileExists("c:\\share\\htmlpath")) s().fs.Kill("c:\\share\\htmlpath");
    // The round before left the engine on; it must be off here for the click on Activate to switch
    // it on.
    s().core.sharing.WebEngineOn = false;
    WebEnginePage& p = Page();
    // No keeps the old folder parked, so there is still an htmlpath.txt for Set Path to remove
    // further down.
    AnswerAll(ui::MsgResult::No);
    p.chkActivate.UserClick();
    p.WebDir.SetPath(folder);
    EXPECT_TRUE(p.cmdSetWebPath.Enabled());
    // Replaces the No from above, which would otherwise also answer whatever setting the path
    // asks.
    AnswerAll();
    p.cmdSetWebPath.UserClick();
    // The folder is shown without a closing backslash but stored with one, in the file and in
    // WebPath alike.
    EXPECT_EQ(LinesOf("c:\\share\\htmlpath"), (std::vector<std::string>{"kvt21", folder + "\\"}));
    EXPECT_FALSE(s().fs.FileExists("c:\\share\\htmlpath.txt"));
    EXPECT_EQ(s().core.sharing.WebPath, folder + "\\");
    EXPECT_EQ(LinesOf(folder + "\\index.txt"), std::vector<std::string>{seeded ? "school's index" : "seed index"});
    EXPECT_EQ(pagesWritten, seeded ? 0 : 1);
    EXPECT_TRUE(Told("Web Engine path has been set to: " + folder));
    s().fs.MkDir(folder + "\\pictures");
    // The engine's own subfolders can be neither the web path nor the parent of a new folder, so
    // both buttons go off.
    for (const char* sub : {"Images", "Bulletins"}) {
      // Seeding may already have made one of these, so each is created only if absent.
      if (!s().fs.FolderExists(folder + "\\" + sub)) s().fs.MkDir(folder + "\\" + sub);
      p.WebDir.SetPath(folder + "\\" + sub);
      EXPECT_FALSE(p.cmdSetWebPath.Enabled()) << sub;
      EXPECT_FALSE(p.cmdWebFolder.Enabled()) << sub;
    }
    s().forms->Get<frmSiteEditor>().Unload();
    pagesWritten = 0;
  }
}

TEST_F(WebEnginePageTest, NewFolderMakesOneFolderInsideTheOneShownAndNoPath) {
  WebEnginePage& p = Page();
  AnswerAll(ui::MsgResult::No);
  p.chkActivate.UserClick();
  // With the responder gone, the messages below have to be met by their queued answers, which the
  // last check counts.
  host.SetMessageResponder(nullptr);
  host.AnswerInput("pages", "Directory Name:");
  p.cmdWebFolder.UserClick();
  EXPECT_TRUE(s().fs.FolderExists("c:\\share\\html\\pages"));
  EXPECT_EQ(p.WebDir.Path(), "c:\\share\\html\\pages");
  // A step to a parent, a full path and a forward slash would each lead out of the folder shown or
  // name more than one folder. They are refused and the shown path stays.
  for (const char* typed : {"..\\..\\kvt", "c:\\elsewhere", "a/b"}) {
    host.AnswerInput(typed, "Directory Name:");
    host.AnswerMessage(ui::MsgResult::OK, "cannot be a folder name");
    p.cmdWebFolder.UserClick();
    EXPECT_EQ(p.WebDir.Path(), "c:\\share\\html\\pages") << typed;
  }
  EXPECT_FALSE(s().fs.FolderExists("c:\\elsewhere"));
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(WebEnginePageTest, AFirstSetUpAsksBeforeReplacingFilesAndKeepsTheSchoolsOwn) {
  s().fs.MkDir("c:\\docs");
  // This folder has no index.txt but does hold a file named like a seed, so setting it up would
  // overwrite the school's own text.
  WriteLines(s().fs, "c:\\docs\\menu.txt", {"my own menu"});
  WriteLines(s().fs, "c:\\docs\\letter.doc", {"a letter"});
  WebEnginePage& p = Page();
  AnswerAll(ui::MsgResult::No);
  p.chkActivate.UserClick();
  p.WebDir.SetPath("c:\\docs");
  host.SetMessageResponder(nullptr);
  // The question lists menu.txt alone: letter.doc is not a name the engine uses, so it is not at
  // risk.
  host.AnswerMessage(ui::MsgResult::No, "The web engine will replace these files of c:\\docs:\r\n    menu.txt\r\n");
  p.cmdSetWebPath.UserClick();
  // No leaves the earlier default path in place as well as the files, so nothing is half set up.
  EXPECT_EQ(LinesOf("c:\\share\\htmlpath"), (std::vector<std::string>{"kvt21", "c:\\share\\html"}));
  EXPECT_EQ(LinesOf("c:\\docs\\menu.txt"), std::vector<std::string>{"my own menu"});
  AnswerAll(ui::MsgResult::Yes);
  p.cmdSetWebPath.UserClick();
  EXPECT_EQ(LinesOf("c:\\share\\htmlpath"), (std::vector<std::string>{"kvt21", "c:\\docs\\"}));
  EXPECT_EQ(LinesOf("c:\\docs\\menu.txt"), std::vector<std::string>{"seed menu"});
  EXPECT_EQ(LinesOf("c:\\docs\\letter.doc"), std::vector<std::string>{"a letter"});
}

TEST_F(WebEnginePageTest, RefreshKeepsEveryFileTheEngineDoesNotOwn) {
  FinishedSetUp();
  // GR07a.htm looks like an engine page but is not one, which makes it the strictest of these
  // names.
  const std::vector<std::string> kept = {"HomePageText.txt", "NewsKey.txt", "minutes.doc", "GR07a.htm"};
  for (const std::string& name : kept) WriteLines(s().fs, "c:\\web\\" + name, {"the school's " + name});
  for (const char* page : {"kvtindex.htm", "GR01a.htm", "QX1L.web", "KVThtmlQX2L.htm"})
    WriteLines(s().fs, std::string("c:\\web\\") + page, {"old page"});
  WebEnginePage& p = Page();
  // The box is empty while HomePageText.txt exists. Publishing an empty box removes that file, but
  // a refresh must leave it alone.
  p.HomePageText.SetText("");
  AnswerAll();
  p.cmdRefresh.UserClick();
  for (const std::string& name : kept)
    EXPECT_EQ(LinesOf("c:\\web\\" + name), std::vector<std::string>{"the school's " + name}) << name;
  // The replaced publishWeb writes no files, so the old pages stay absent once the refresh has
  // deleted them.
  for (const char* page : {"kvtindex.htm", "GR01a.htm", "QX1L.web", "KVThtmlQX2L.htm"})
    EXPECT_FALSE(s().fs.FileExists(std::string("c:\\web\\") + page)) << page;
  EXPECT_EQ(LinesOf("c:\\web\\index.txt"), std::vector<std::string>{"seed index"});
  EXPECT_EQ(LinesOf("c:\\web\\Images\\logo.gif"), std::vector<std::string>{"logo"});
  EXPECT_TRUE(s().fs.FolderExists("c:\\web\\Bulletins"));
  EXPECT_EQ(pagesWritten, 1);
  EXPECT_TRUE(Told("Writing Web Pages to: c:\\web\\"));
  EXPECT_TRUE(Told("Web pages were successfully written"));
}

TEST_F(WebEnginePageTest, TakingTheNewTemplatesAsTheEditorOpensCopiesThem) {
  FinishedSetUp();
  const auto now = std::filesystem::file_time_type::clock::now();
  // The seed index was written a moment ago, so putting this copy 48 hours back makes the
  // program's templates the newer ones.
  std::filesystem::last_write_time(s().fs.Resolve("c:\\web\\index.txt"), now - std::chrono::hours(48));
  host.AnswerMessage(ui::MsgResult::Yes, "New Templates for your Web Engine have been downloaded.");
  // Covers any further message of the refresh; the offer itself has its own queued Yes.
  AnswerAll();
  // No tab is chosen: opening the editor is enough to bring the offer and the copying.
  Open();
  EXPECT_EQ(LinesOf("c:\\web\\index.txt"), std::vector<std::string>{"seed index"});
  EXPECT_EQ(LinesOf("c:\\web\\menu.txt"), std::vector<std::string>{"seed menu"});
  EXPECT_EQ(pagesWritten, 1);
}

TEST_F(WebEnginePageTest, TheStartUpsRefreshAfterAnUpdateTakesOnlyTheImagesAndWritesNoPages) {
  FinishedSetUp();
  WriteLines(s().fs, "c:\\web\\kvtindex.htm", {"page"});
  // The start-up arms the timers after this step.
  StopTimers(s());
  host.AnswerMessage(ui::MsgResult::OK, "Your Web Page Engine is activated.");
  // Runs the start-up step directly, without opening the editor, and the editor must not be left
  // loaded afterwards.
  RunStep(s(), s().ports.siteEditor.refreshWeb);
  EXPECT_EQ(host.PendingAnswers(), 0u);
  // The index keeps the school's text and the old page survives, so templates and pages are
  // untouched; the logo is the one thing copied.
  EXPECT_EQ(LinesOf("c:\\web\\index.txt"), std::vector<std::string>{"school's index"});
  EXPECT_EQ(LinesOf("c:\\web\\kvtindex.htm"), std::vector<std::string>{"page"});
  EXPECT_EQ(LinesOf("c:\\web\\Images\\logo.gif"), std::vector<std::string>{"logo"});
  EXPECT_EQ(pagesWritten, 0);
  EXPECT_FALSE(s().forms->Get<frmSiteEditor>().Loaded());
  // The timers were stopped before the step, so finding one enabled would mean that the refresh
  // had started it too early.
  EXPECT_FALSE(main().NetWorkTimer.Enabled());
  EXPECT_FALSE(main().WebTimer.Enabled());
}

TEST_F(WebEnginePageTest, RefreshWithoutAFolderOrSeedFilesDoesNothingToTheDisk) {
  FinishedSetUp();
  WebEnginePage& p = Page();
  // A lone backslash counts as no folder: the refresh clears the setting and writes nothing,
  // instead of working on the root of the drive.
  s().core.sharing.WebPath = "\\";
  p.cmdRefresh.UserClick();
  EXPECT_EQ(s().core.sharing.WebPath, "");
  EXPECT_EQ(pagesWritten, 0);
  s().core.sharing.WebPath = "c:\\web\\";
  // Files go before their folder, and the inner folder before the outer one, because a folder has
  // to be empty to be removed.
  s().fs.Kill("c:\\kvt\\html\\images\\logo.gif");
  s().fs.RmDir("c:\\kvt\\html\\images");
  s().fs.Kill("c:\\kvt\\html\\*");
  s().fs.RmDir("c:\\kvt\\html");
  host.AnswerMessage(ui::MsgResult::OK, "Please click 'Update Software', follow the directions and then try again.");
  p.cmdRefresh.UserClick();
  // Without seed files the refresh closes the editor after its message, and it does so before
  // touching the web folder.
  EXPECT_FALSE(s().forms->Get<frmSiteEditor>().Loaded());
  EXPECT_EQ(LinesOf("c:\\web\\index.txt"), std::vector<std::string>{"school's index"});
}

TEST_F(WebEnginePageTest, TheMessageIsStoredAsTypedAndDeletedOnRequest) {
  FinishedSetUp();
  WebEnginePage& p = Page();
  // A fixed clock makes the stamps predictable. The date and time buttons add to the text in turn,
  // each followed by a dash.
  ts.clock().Set(DateTime{{2021, 9, 17}, 14, 5, 9});
  p.cmdDate.UserClick();
  p.cmdTimeStamp.UserClick();
  EXPECT_EQ(p.HomePageText.Text(), s().dates.ShortDate({2021, 9, 17}) + " - " + s().dates.LongTime(14, 5, 9) + " - ");
  p.HomePageText.SetText("Picture day <Friday>\r\nBring \"forms\" & fees");
  EXPECT_TRUE(p.PubPrompt.Visible());
  EXPECT_TRUE(p.cmdHomePageText.Enabled());
  p.cmdHomePageText.UserClick();
  // The file holds the text as typed, with angle brackets, quotes and ampersand unconverted, plus
  // one line end.
  EXPECT_EQ(ReadAll(s().fs, "c:\\web\\HomePageText.txt"), "Picture day <Friday>\r\nBring \"forms\" & fees\r\n");
  EXPECT_EQ(rendered, std::vector<std::string>{"kvtindex"});
  EXPECT_TRUE(p.TextPrompt.Visible());
  EXPECT_FALSE(p.PubPrompt.Visible());
  p.cmdDeleteWebText.UserClick();
  EXPECT_FALSE(s().fs.FileExists("c:\\web\\HomePageText.txt"));
  // The list grows over the test: publishing rendered kvtindex, and deleting then rendered Index.
  EXPECT_EQ(rendered, (std::vector<std::string>{"kvtindex", "Index"}));
  EXPECT_EQ(p.HomePageText.Text(), "");
  // The publish button stays on with an empty box, because publishing nothing is itself a way to
  // remove the message.
  EXPECT_TRUE(p.cmdHomePageText.Enabled());
  EXPECT_FALSE(p.cmdDeleteWebText.Enabled());
  // An empty box published removes the message too.
  WriteLines(s().fs, "c:\\web\\HomePageText.txt", {"old"});
  p.cmdHomePageText.UserClick();
  EXPECT_FALSE(s().fs.FileExists("c:\\web\\HomePageText.txt"));
}

TEST_F(WebEnginePageTest, AMessageThatCannotBeWrittenIsToldAndLogged) {
  FinishedSetUp();
  WebEnginePage& p = Page();
  // The path is changed after the page has opened, so the page starts normally and only the write
  // fails.
  s().core.sharing.WebPath = "c:\\gone\\";
  p.HomePageText.SetText("Early release");
  host.AnswerMessage(ui::MsgResult::OK, "c:\\gone\\HomePageText.txt");
  p.cmdHomePageText.UserClick();
  EXPECT_EQ(host.PendingAnswers(), 0u);
  EXPECT_TRUE(Told("Your message was not posted on your KVT Home Page."));
  // Nothing was stored, so no page is rendered, and the prompt to publish stays in view for
  // another try.
  EXPECT_TRUE(rendered.empty());
  EXPECT_TRUE(p.PubPrompt.Visible());
  const std::vector<std::string> log = LinesOf(MasterLogPath(s()));
  // An empty log must stop the test here, since taking its last line would be undefined.
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("frmSiteEditor.cmdHomePageText: 76 "), std::string::npos) << log.back();
  EXPECT_TRUE(s().core.sharing.WebEngineOn);  // a retry can still post it
}

TEST_F(WebEnginePageTest, TheNewsBarStoresItsWordsOrRemovesThem) {
  FinishedSetUp();
  WebEnginePage& p = Page();
  // The same button first opens the box for the words and then, under its new caption, stores
  // them.
  p.cmdNews.UserClick();
  EXPECT_TRUE(p.NewsKey.Visible());
  EXPECT_EQ(p.cmdNews.Caption(), "Set News Bar");
  EXPECT_FALSE(p.cmdHomePageText.Visible());
  p.NewsKey.SetText("\"sports,music");
  host.AnswerMessage(ui::MsgResult::OK, "Make sure your search key has quotes and commas");
  // The unclosed quote makes the key unusable, so the box stays open with nothing stored and the
  // user can correct it.
  p.cmdNews.UserClick();
  EXPECT_TRUE(p.NewsKey.Visible());
  EXPECT_FALSE(s().fs.FileExists("c:\\web\\NewsKey.txt"));
  p.NewsKey.SetText("sports,music");
  p.cmdNews.UserClick();
  EXPECT_EQ(LinesOf("c:\\web\\NewsKey.txt"), std::vector<std::string>{"\"sports\",\"music\""});
  // Only the accepted key publishes; the refused one before it did not add to the count.
  EXPECT_EQ(pagesWritten, 1);
  EXPECT_FALSE(p.NewsKey.Visible());
  EXPECT_EQ(p.cmdNews.Caption(), "News Bar");
  p.cmdNews.UserClick();
  // The box is filled with the stored form, so the words typed without quotes come back with them.
  EXPECT_EQ(p.NewsKey.Text(), "\"sports\",\"music\"");
  p.NewsKey.SetText("");
  p.cmdNews.UserClick();
  EXPECT_FALSE(s().fs.FileExists("c:\\web\\NewsKey.txt"));
  // Removing the words deletes the file without publishing again, so the count is still 1.
  EXPECT_EQ(pagesWritten, 1);
}

TEST_F(WebEnginePageTest, ViewWebOpensTheFoldersIndexPageAsAFileUrl) {
  FinishedSetUp();
  WebEnginePage& p = Page();
  AnswerAll();
  p.cmdViewWeb.UserClick();
  // The page is looked for before the browser is started, so a missing index gives a message and
  // opens nothing.
  EXPECT_TRUE(Told("KVT was not able to launch your web browser."));  // no index.htm yet
  EXPECT_TRUE(shell().opened.empty());
  WriteLines(s().fs, "c:\\web\\index.htm", {"<html>"});
  p.cmdViewWeb.UserClick();
  ASSERT_EQ(shell().opened.size(), 1u);
  // The browser needs the real path on the disk, so the address is built from what Resolve gives
  // and not from the c: name.
  EXPECT_EQ(shell().opened[0], FileUrl(s().fs.Resolve("c:\\web\\index.htm").string()));
  EXPECT_TRUE(shell().opened[0].starts_with("file:///"));
  p.cmdTutorial.UserClick();
  EXPECT_EQ(shell().opened.back(), "https://kvt.example/data/wet/");
}

TEST_F(WebEnginePageTest, ThePrintoutGivesTheFolderAndEachNewsWord) {
  FinishedSetUp();
  WriteLines(s().fs, "c:\\web\\NewsKey.txt", {"\"sports\",\"music\""});
  frmSiteEditor& w = Open();
  // The print button belongs to the editor window and prints the tab in view, so the web tab is
  // chosen first.
  w.tabSiteData.UserChooseTab(kWebTab);
  w.cmdPrintForm.UserClick();
  // Switching off between the two clicks gives one printout of each state from the same window.
  w.webPage().chkWebOff.UserClick();
  w.cmdPrintForm.UserClick();
  ASSERT_EQ(host.PrintedDocuments().size(), 2u);
  const std::string on = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  // The file holds both words on one line, but the printout gives each its own entry, still in its
  // quotes.
  for (const char* line : {"|Web Engine Settngs|", "|Path to Web Engine Pages:|", "|News Bar Search settings:|",
                           "|\t\"sports\"|", "|\t\"music\"|"})
    EXPECT_NE(on.find(line), std::string::npos) << line << "\n" << on;
  EXPECT_NE(on.find("c:\\web"), std::string::npos) << on;
  const std::string off = DumpPage(host.PrintedDocuments()[1].pages[0].drawing);
  EXPECT_NE(off.find("|\tWeb Engine is Not Activated|"), std::string::npos) << off;
}

}  // namespace
}  // namespace kvt::test
