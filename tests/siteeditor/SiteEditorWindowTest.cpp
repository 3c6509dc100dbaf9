// The site editor's frame: the information page, the tabs and their pages,
// the save prompt for a changed page, the printout of a page, and the
// timers, which run again however the editor closes.

#include <gtest/gtest.h>

#include "core/services/PageHelpers.h"
#include "platform/fs/FileError.h"
#include "platform/print/PageDump.h"
#include "platform/print/Printer.h"
#include "siteeditor/SiteEditorWeb.h"
#include "tests/siteeditor/SiteEditorFixture.h"

namespace kvt::test {
namespace {

// Drives the site editor through its tabs and buttons on the headless screen, then checks
// captions, visible frames, timers, files and printed pages. After Open, several tests replace the
// load, save and print hooks in w.pages with small lambdas, so that the frame's own order of calls
// shows. Answers are queued on the host before the click that raises the message, and
// PendingAnswers tells whether each was used. SiteEditorDirty is the state shared between page and
// frame: a set flag makes the frame ask before it goes on.
TEST_F(SiteEditorTest, OpensOnTheInformationPageAndShowsEachTabsPage) {
  frmSiteEditor& w = Open();
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(main().NetWorkTimer.Enabled());
  EXPECT_FALSE(main().WebTimer.Enabled());
  EXPECT_TRUE(w.Frame15.Visible());
  EXPECT_FALSE(w.cmdPrintForm.Visible());
  EXPECT_EQ(w.Caption(), "KVT Site Data Editor - Information");
  ASSERT_EQ(w.tabSiteData.TabCount(), 12);
  EXPECT_EQ(w.tabSiteData.TabCaption(6), "Admin. Assign.");

  // A page without a loader: its frame and caption, and the not-available notice.
  w.pages[9].load = nullptr;
  // The frame index is not the tab number: tab 9 shows frame(6).
  w.tabSiteData.UserChooseTab(9);
  EXPECT_FALSE(w.Frame15.Visible());
  EXPECT_TRUE(w.cmdPrintForm.Visible());
  EXPECT_TRUE(w.frame(6).Visible());
  EXPECT_EQ(w.Caption(), "KVT Site Data Editor - Options Group 3");
  EXPECT_EQ(Notices(), 1);
  EXPECT_EQ(s().siteEditor.CurrentTab, 9);
  // Tab 12 shows FrameWeb instead of a member of the frame() set, so switching has to hide one
  // kind and show the other.
  w.tabSiteData.UserChooseTab(12);
  EXPECT_FALSE(w.frame(6).Visible());
  EXPECT_TRUE(w.FrameWeb.Visible());
  EXPECT_EQ(w.Caption(), "KVT Site Data Editor - Web Engine");

  // Going back must undo everything the other tabs changed: the print button goes away again along
  // with the web frame.
  w.tabSiteData.UserChooseTab(1);
  EXPECT_TRUE(w.Frame15.Visible());
  EXPECT_FALSE(w.FrameWeb.Visible());
  EXPECT_FALSE(w.cmdPrintForm.Visible());
  EXPECT_EQ(w.Caption(), "KVT Site Data Editor - Information");
}

TEST_F(SiteEditorTest, AChangedPageIsOfferedForSavingByItsOwnSaver) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    frmSiteEditor& w = Open();
    // The hooks below hold these two by reference, which is why the window is unloaded before the
    // pass ends.
    std::vector<int> saved, loaded;
    for (int tab = 2; tab <= 4; ++tab) {
      w.pages[static_cast<std::size_t>(tab)].load = [&, tab] {
        loaded.push_back(tab);
        s().siteEditor.SiteEditorDirty = false;
      };
      w.pages[static_cast<std::size_t>(tab)].save = [&, tab] { saved.push_back(tab); };
    }
    w.tabSiteData.UserChooseTab(2);
    s().siteEditor.SiteEditorDirty = true;  // an edit on the page
    const int beeps = host.Beeps();
    host.AnswerMessage(yes ? ui::MsgResult::Yes : ui::MsgResult::No, "Save changes?");
    // The saver called is that of the page being left: leaving 2 for 3 with Yes gives saved {2},
    // with No an empty list, and page 3 is loaded either way.
    w.tabSiteData.UserChooseTab(3);
    EXPECT_EQ(host.Beeps(), beeps + 1);
    EXPECT_EQ(saved, yes ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_EQ(loaded, (std::vector<int>{2, 3}));
    EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
    const ui::MessageRequest& asked = host.Messages().back().request;
    // AnswerMessage was given only the start of the prompt; this compares the whole text, with its
    // 24 trailing blanks.
    EXPECT_EQ(asked.prompt, "Save changes?" + std::string(24, ' '));
    EXPECT_EQ(asked.title, "Site Editor");
    // The flag is clear: the next tab asks nothing.
    w.tabSiteData.UserChooseTab(4);
    EXPECT_EQ(loaded, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(host.PendingAnswers(), 0u);
    w.Unload();
  }
}

TEST_F(SiteEditorTest, TheTimersRunAgainWhicheverWayTheEditorCloses) {
  struct WayOut {
    const char* name;
    std::function<void(frmSiteEditor&)> close;
    // How often the shared data must be published by this way out; only Command1 publishes.
    int publishes;
  };
  const WayOut ways[] = {
      {"Close", [](frmSiteEditor& w) { w.Command1.UserClick(); }, 1},
      {"Cancel", [](frmSiteEditor& w) { w.cmdCancel.UserClick(); }, 0},
      {"the close box", [](frmSiteEditor& w) { w.UserClose(); }, 0},
      {"Close on a changed page, not saved",
       [this](frmSiteEditor& w) {
         s().siteEditor.SiteEditorDirty = true;
         host.AnswerMessage(ui::MsgResult::No, "Save changes?");
         w.Command1.UserClick();
       },
       1},
      {"a page that cannot be loaded, told",
       [this](frmSiteEditor& w) {
         // The loader fails while the tab is being opened. The user is told with the file's name,
         // and the editor then closes by itself, without publishing.
         w.pages[5].load = [] { throw FileError(ErrFileNotFound, "site.dat"); };
         host.AnswerMessage(ui::MsgResult::OK, "site.dat");
         w.tabSiteData.UserChooseTab(5);
       },
       0},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    published = 0;
    frmSiteEditor& w = Open();
    // Opening must have stopped the timers, or finding them running after the close would prove
    // nothing.
    ASSERT_FALSE(TimersRun());
    way.close(w);
    // The form object is still asked after its close, so the test relies on the reference
    // outliving the unload.
    EXPECT_FALSE(w.Loaded());
    EXPECT_TRUE(TimersRun());
    EXPECT_EQ(published, way.publishes);
    EXPECT_EQ(host.PendingAnswers(), 0u);
  }
}

class WebSetUp : public SiteEditorTest {
 protected:
  // Leaves a set-up half done: the engine is on and the shared html folder exists but is empty.
  // Each test then writes the htmlpath file that decides what closing does.
  WebSetUp() {
    s().fs.MkDir("c:\\share");
    s().core.sharing.SetSharedFolder("c:\\share\\");
    s().core.sharing.WebEngineOn = true;
    // The web folder of a finished set-up, so the editor's load leaves the engine on.
    s().fs.MkDir("c:\\web");
    WriteLines(s().fs, "c:\\web\\index.txt", {"template"});
    s().core.sharing.WebPath = "c:\\web\\";
    s().fs.MkDir("c:\\share\\html");
  }
};

TEST_F(WebSetUp, AnUnfinishedSetUpIsUndoneOnlyWhileHtmlpathStillNamesItsFolder) {
  WriteLines(s().fs, "c:\\share\\htmlpath", {"web", "c:\\share\\html\\"});
  host.AnswerMessage(ui::MsgResult::OK, "Your web page was not activated");
  // Command1 publishes on an ordinary close; here the undone set-up takes its place, so the count
  // stays 0.
  Open().Command1.UserClick();
  EXPECT_FALSE(s().fs.FolderExists("c:\\share\\html"));
  EXPECT_FALSE(s().fs.FileExists("c:\\share\\htmlpath"));
  EXPECT_FALSE(s().core.sharing.WebEngineOn);
  EXPECT_EQ(published, 0);
  EXPECT_TRUE(TimersRun());
  EXPECT_EQ(host.Messages().back().request.prompt, std::string(kWebNotActivatedText));
}

TEST_F(WebSetUp, APathChosenSinceStays) {
  // The second line of htmlpath holds the folder. One case names another folder, the other has no
  // second line, and neither may lead to a removal.
  for (const std::vector<std::string>& htmlpath :
       {std::vector<std::string>{"web", "d:\\web\\pages"}, std::vector<std::string>{"web"}}) {
    WriteLines(s().fs, "c:\\share\\htmlpath", htmlpath);
    Open().Command1.UserClick();
    EXPECT_TRUE(s().fs.FolderExists("c:\\share\\html"));
    EXPECT_EQ(ReadLines(s().fs, "c:\\share\\htmlpath"), htmlpath);
    EXPECT_TRUE(s().core.sharing.WebEngineOn);
  }
  // A folder that is no longer empty: another station is finishing the set-up.
  WriteLines(s().fs, "c:\\share\\htmlpath", {"web", "c:\\share\\html"});
  // htmlpath names the html folder again, so the file inside it is what has to keep the set-up.
  WriteLines(s().fs, "c:\\share\\html\\index.htm", {"<html>"});
  // The closes in the loop above share this counter, so it starts afresh for the last one.
  published = 0;
  Open().Command1.UserClick();
  EXPECT_TRUE(s().fs.FileExists("c:\\share\\htmlpath"));
  EXPECT_EQ(published, 1);
}

TEST_F(SiteEditorTest, APageIsPrintedBelowTheCommonHeaderAndTheJobEnds) {
  frmSiteEditor& w = Open();
  // Both pages print the same line, so any other difference between the two printouts comes from
  // the frame.
  for (const int tab : {2, 11}) {
    w.pages[static_cast<std::size_t>(tab)].print = [](ProgramState&, Printer& p) { PrintIndented(p, "the page's own line"); };
  }
  w.pages[2].load = [] {};
  w.pages[11].load = [] {};
  w.pages[2].save = [this] { s().siteEditor.SiteEditorDirty = false; };
  w.tabSiteData.UserChooseTab(2);
  s().siteEditor.SiteEditorDirty = true;
  host.AnswerMessage(ui::MsgResult::Yes, "Save changes?");
  // Printing a changed page asks about saving first, and the saver clears the flag before the
  // check below.
  w.cmdPrintForm.UserClick();
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
  w.tabSiteData.UserChooseTab(11);
  w.cmdPrintForm.UserClick();
  // Two finished documents show that each print job was ended and that the second did not run on
  // into the first.
  ASSERT_EQ(host.PrintedDocuments().size(), 2u);
  ASSERT_EQ(host.PrintedDocuments()[0].pages.size(), 1u);
  const std::string infractions = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  const std::string staff = DumpPage(host.PrintedDocuments()[1].pages[0].drawing);
  // The dump puts bars around each text, so a search with both bars matches a whole text and not a
  // part of one.
  for (const char* line : {"|Quorin Level Settings|", "|List of Codes, Demerits and Infractions|",
                           "|+ indicates fading infraction|", "|^ indicates automatic call home|",
                           "|the page's own line|"}) {
    EXPECT_NE(infractions.find(line), std::string::npos) << line << "\n" << infractions;
  }
  EXPECT_LT(infractions.find("fading infraction"), infractions.find("the page's own line"));
  // The level settings head page 2 only; page 11 prints its own line without them.
  EXPECT_EQ(staff.find("Quorin Level Settings"), std::string::npos) << staff;
  EXPECT_NE(staff.find("|the page's own line|"), std::string::npos) << staff;
  EXPECT_EQ(host.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt::test
