// The Options #4 tab: its kvt.dat lines loaded and saved by the reader's
// own line count, the photo paths carried into a new year, the switches
// that act at the click (the tardy method, the skipped version, the
// short-day flags, Full Networking with the end of the program), Import
// ID Numbers line by line, help and the printout.

#include "siteeditor/options4/Options4Page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "core/calendar/DayCode.h"
#include "core/calendar/SchoolYear.h"
#include "core/lookup/GradeText.h"
#include "core/records/StudentFolders.h"
#include "core/services/ChangeRequests.h"
#include "platform/print/PageDump.h"
#include "platform/shell/EndProgram.h"
#include "siteeditor/options4/Options4Switches.h"
#include "siteeditor/options4/StudentIdImport.h"
#include "tests/siteeditor/Options4Fixture.h"

namespace kvt::test {
namespace {

// Runs the Options #4 tab on a headless host and checks what loading, clicking and saving leave in
// the controls, in kvt.dat and on the student records. A test prepares its files first, then calls
// Page(), which opens the editor and chooses the tab, and then clicks or types. An answer to a
// message has to be queued before the click that raises it. Edits to the setting boxes mark
// SiteEditorDirty and wait for a save, while the tardy and skip-version switches change their
// files at the click and leave the editor clean.
constexpr const char* kMark = "FullNetworking:";

using Options4PageTest = Options4Test;

TEST_F(Options4PageTest, TheLoaderShowsTheSettingLinesAndEveryGradeCode) {
  // The codes before the colon give the boxes and those after it give the ticks: K, 6, 7 and 8
  // take boxes 1 to 4, and the 7 ticks box 3.
  SetSetting(20, "K678:7");
  Options4Page& p = Page();
  EXPECT_EQ(Editor().Caption(), "KVT Site Data Editor - Options Group 4");
  EXPECT_EQ(p.textSchool.Text(), "Lee Middle");
  EXPECT_EQ(p.zip.Text(), "No Zip Code") << "a stored 101";
  EXPECT_EQ(p.chkPhotos.Value(), ui::kUnchecked);
  EXPECT_EQ(p.XRefPath.Text(), "c:\\kvt\\kvt21\\photos\\IDlink.txt");
  EXPECT_EQ(p.StudentPhotosPath.Text(), "c:\\kvt\\kvt21\\photos");
  // With photos off the boxes still show the default paths, but neither the path nor the link
  // button can be used.
  EXPECT_FALSE(p.XRefPath.Enabled());
  EXPECT_FALSE(p.cmdResPhotoLinks.Enabled());
  // Box 0 means no short grades at all, so it is off while a grade follows the colon.
  EXPECT_EQ(p.chkShortGrade(0).Value(), ui::kUnchecked);
  const std::string codes = "K678";
  for (int k = 1; k <= kShortGradeBoxes; ++k) {
    SCOPED_TRACE(k);
    const bool used = k <= 4;
    EXPECT_EQ(p.chkShortGrade(k).Visible(), used);
    if (!used) continue;
    EXPECT_EQ(p.chkShortGrade(k).Caption(), GradeTextOf(s(), codes.substr(static_cast<std::size_t>(k - 1), 1)));
    EXPECT_EQ(p.chkShortGrade(k).Value(), k == 3 ? ui::kChecked : ui::kUnchecked);
  }
  EXPECT_TRUE(p.chkTardyMethod.Visible());
  EXPECT_TRUE(p.chkNewVersionOverRide.Visible()) << "a shared folder is set";
  // Filling the controls also sets their values. That must not count as an edit, or merely leaving
  // the tab would ask to save.
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
}

TEST_F(Options4PageTest, FifteenGradeCodesEachHaveTheirBoxAndSaveInOrder) {
  // Box 15 is the fifteenth code, E. Ticking box 14 (D) and then box 1 (K) must save as KDE, in
  // box order and not in click order.
  SetSetting(20, "K123456789ABCDE:E");
  Options4Page& p = Page();
  EXPECT_TRUE(p.chkShortGrade(15).Visible());
  EXPECT_EQ(p.chkShortGrade(15).Value(), ui::kChecked);
  p.chkShortGrade(14).UserClick();
  p.chkShortGrade(1).UserClick();
  SaveByLeaving();
  EXPECT_EQ(Setting(20), "K123456789ABCDE:KDE");
}

// One save case. A null before leaves the fixture's kvt.dat as it is, but edit is called without a
// check and so must be set in each row, even if it does nothing.
struct SaveRow {
  const char* what;
  std::function<void(Options4Test&)> before;  // on the files, before the page loads
  std::function<void(Options4Test&, Options4Page&)> edit;
  std::vector<std::pair<std::size_t, std::string>> lines;  // setting line, value after the save
};

// GoogleTest finds this by the type's namespace and prints the row's text for a failing case
// instead of its raw bytes.
void PrintTo(const SaveRow& row, std::ostream* os) { *os << row.what; }

class Options4SaveTest : public Options4Test, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(Options4SaveTest, TheSaveWritesItsLinesAndCarriesTheOthers) {
  const SaveRow& row = GetParam();
  if (row.before) row.before(*this);
  // Read after the row has prepared its files and before the page opens, so the comparison below
  // shows the work of the save alone.
  const Lines before = Kvt();
  Options4Page& p = Page();
  row.edit(*this, p);
  EXPECT_EQ(p.Save(), SaveEnd::Saved);
  const Lines after = Kvt();
  // This has to stop the test on a mismatch, because the next lines index into the vector.
  ASSERT_EQ(after.size(), before.size()) << "no line added or dropped";
  // The blank and the comment line sit at indexes 5 and 6, which pushes each setting from the
  // sixth on two places down: setting 20 is at index 21. A save that counted physical lines would
  // overwrite these two or hit the wrong setting.
  EXPECT_EQ(after[5], "");
  EXPECT_EQ(after[6], "# kept by the office");
  // No row touches these settings, so the save must hand them through unchanged.
  for (const std::size_t n : {2u, 3u, 11u, 15u, 16u, 19u, 21u, 26u}) EXPECT_EQ(SettingLine(after, n), SettingLine(before, n)) << n;
  for (const auto& [n, value] : row.lines) EXPECT_EQ(SettingLine(after, n), value) << "line " << n;
  EXPECT_EQ(p.textSchool.Text(), "Lee Middle") << "the box shows the name without the mark";
}

const SaveRow kSaveRows[] = {
    {"an empty school box keeps the stored name", nullptr, [](Options4Test&, Options4Page& p) { p.textSchool.UserSetValue(""); },
     {{1, "Lee Middle"}}},
    {"Full Networking on puts the mark in front once",
     [](Options4Test& t) {
       // The box loads as on only when the mark and sharing.txt are both there, so this row sets
       // up the two. The emptied school box then falls back to the stored name, which must come
       // out with one mark and not two.
       t.SetSetting(1, std::string(kMark) + "Lee Middle");
       t.WriteFile("sharing.txt", "edit,c:\\share\r\n");
     },
     [](Options4Test&, Options4Page& p) {
       EXPECT_EQ(p.chkNet.Value(), ui::kChecked);
       p.textSchool.UserSetValue("");
     },
     {{1, std::string(kMark) + "Lee Middle"}}},
    {"a mark without sharing.txt is off and is not written again",
     [](Options4Test& t) { t.SetSetting(1, std::string(kMark) + "Lee Middle"); },
     [](Options4Test&, Options4Page& p) { EXPECT_EQ(p.chkNet.Value(), ui::kUnchecked); }, {{1, "Lee Middle"}}},
    {"an empty postal code is written as No Zip Code", nullptr, [](Options4Test&, Options4Page& p) { p.zip.UserSetValue(""); },
     {{17, "No Zip Code"}}},
    {"a postal code is written as typed", nullptr, [](Options4Test&, Options4Page& p) { p.zip.UserSetValue("97201"); }, {{17, "97201"}}},
    {"photos off writes no photos and the default paths", nullptr, [](Options4Test&, Options4Page&) {},
     {{12, "no photos"}, {13, "c:\\kvt\\kvt21\\photos\\IDlink.txt"}, {14, "c:\\kvt\\kvt21\\photos"}}},
    {"photos on keeps their paths",
     [](Options4Test& t) {
       // The folder and its link file are made before the settings name them, because SetSettings
       // runs KVTdata over the new lines at once.
       std::filesystem::create_directories(t.Files().root() / "pics");
       t.WriteFile("c:\\pics\\IDlink.txt", "1,a.jpg\r\n");
       t.SetSettings({{12, "photos"}, {13, "c:\\pics\\IDlink.txt"}, {14, "c:\\pics"}});
     },
     [](Options4Test&, Options4Page& p) { EXPECT_TRUE(p.cmdResPhotoLinks.Enabled()); },
     {{12, "photos"}, {13, "c:\\pics\\IDlink.txt"}, {14, "c:\\pics"}}},
    {"line 18 Yes becomes no", [](Options4Test& t) { t.SetSetting(18, "Yes"); }, [](Options4Test&, Options4Page&) {}, {{18, "no"}}},
    {"line 18 yes stays", nullptr, [](Options4Test&, Options4Page&) {}, {{18, "yes"}}},
    {"none writes the grade codes alone", [](Options4Test& t) { t.SetSetting(20, "K678:7"); },
     [](Options4Test& t, Options4Page& p) {
       // Checking none raises the question about the flags, so an answer must be waiting. Cancel
       // only spares the flags: the line still loses its grades and its colon, unlike the next
       // row, where unticking the last grade leaves "K678:".
       t.Host().AnswerMessage(ui::MsgResult::Cancel, "short day flag");
       p.chkShortGrade(0).UserClick();
     },
     {{20, "K678"}}},
    {"none unchecked and no grade writes the colon alone", [](Options4Test& t) { t.SetSetting(20, "K678:7"); },
     [](Options4Test&, Options4Page& p) { p.chkShortGrade(3).UserClick(); }, {{20, "K678:"}}},
    {"grades in box order", nullptr,
     [](Options4Test&, Options4Page& p) {
       // Box 4 is the code 8 and box 2 the code 6. They are clicked in reverse, and the line must
       // still read 68.
       p.chkShortGrade(4).UserClick();
       p.chkShortGrade(2).UserClick();
       EXPECT_EQ(p.chkShortGrade(0).Value(), ui::kUnchecked);
     },
     {{20, "K678:68"}}},
};

// Each row becomes a test of its own with a new fixture, so what one row saves cannot reach the
// next.
INSTANTIATE_TEST_SUITE_P(Rows, Options4SaveTest, ::testing::ValuesIn(kSaveRows));

TEST_F(Options4PageTest, LeavingTheTabWithATypedChangeAsksAndSaves) {
  Options4Page& p = Page();
  p.textSchool.UserSetValue("Lee Middle School");
  EXPECT_TRUE(s().siteEditor.SiteEditorDirty);
  SaveByLeaving();
  EXPECT_EQ(Setting(1), "Lee Middle School");
  // The save has to renew the name in memory as well as in kvt.dat.
  EXPECT_EQ(s().core.School, "Lee Middle School");
}

TEST_F(Options4PageTest, LastYearsPhotoPathsMoveOnlyWhereThisYearsLinkFileIsThere) {
  const std::string last = LastYearFolderName(s());
  // As the page finds them when the load has not moved them.
  SetSettings({{12, "photos"}, {13, "c:\\kvt\\" + last + "\\photos\\IDlink.dat"}, {14, "c:\\kvt\\" + last + "\\photos"}},
              false);
  {
    // This year's link file does not exist yet, so the old paths must be shown as stored, with no
    // message and no change to save.
    Options4Page& p = Page();
    EXPECT_EQ(p.XRefPath.Text(), "c:\\kvt\\" + last + "\\photos\\IDlink.dat");
    EXPECT_EQ(Told("new photos"), 0);
    EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
    // Unloading makes the next Page() load the tab afresh, this time with the link file on disk.
    Editor().Unload();
  }
  std::filesystem::create_directories(ts.DataFolder() / "photos");
  ts.Write("c:\\kvt\\kvt21\\photos\\IDlink.txt", "1,a.jpg\r\n");
  host.AnswerMessage(ui::MsgResult::OK, "new photos");
  Options4Page& p = Page();
  EXPECT_EQ(Told("It appears that new photos have been installed on your computer."), 1);
  EXPECT_EQ(p.XRefPath.Text(), "c:\\kvt\\kvt21\\photos\\IDlink.txt");
  EXPECT_EQ(p.StudentPhotosPath.Text(), "c:\\kvt\\kvt21\\photos");
  // The new paths stand only in the boxes so far. The dirty flag is what gets them saved.
  EXPECT_TRUE(s().siteEditor.SiteEditorDirty);
}

TEST(PhotoPathsForThisYear, WholeFoldersOnlyAndALinkOutsideAPhotosFolderTakesTheDefault) {
  struct Row {
    PhotoPaths shown;
    std::optional<PhotoPaths> moved;
  };
  // The year folder is matched whole and without regard to case: KVT20 counts as kvt20, kvt200
  // does not. In the last row the photo folder just changes its year and keeps \pics, while the
  // link file, which lies in no photos folder, takes the default photos\IDlink.txt of the new
  // year.
  const Row rows[] = {
      {{"c:\\kvt\\KVT20\\photos\\IDlink.dat", "c:\\kvt\\kvt20\\photos"},
       PhotoPaths{"c:\\kvt\\kvt21\\photos\\IDlink.txt", "c:\\kvt\\kvt21\\photos"}},
      {{"c:\\kvt\\kvt200\\photos\\IDlink.txt", "c:\\kvt\\kvt200\\photos"}, std::nullopt},
      {{"c:\\kvt\\kvt20\\links.txt", "c:\\kvt\\kvt20\\pics"},
       PhotoPaths{"c:\\kvt\\kvt21\\photos\\IDlink.txt", "c:\\kvt\\kvt21\\pics"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown.xref);
    const std::optional<PhotoPaths> moved = PhotoPathsForThisYear(row.shown, "kvt20", "kvt21");
    // Both must agree here before either is dereferenced below.
    ASSERT_EQ(moved.has_value(), row.moved.has_value());
    if (!moved) continue;
    EXPECT_EQ(moved->xref, row.moved->xref);
    EXPECT_EQ(moved->folder, row.moved->folder);
  }
}

TEST_F(Options4PageTest, ResolvePhotoLinksOpensTheResolverOnlyForTheSavedLinkFile) {
  int opened = 0;
  // Counts the calls in place of opening the resolver form.
  s().ports.roster.showResolvePhotoLinks = [&](ProgramState&) { ++opened; };
  s().core.sharing.SetSharedFolder("");  // no shared photos to keep in step
  ts.Write("IDlink.txt", "1,a.jpg\r\n");
  SetSettings({{12, "photos"}, {13, "c:\\kvt\\kvt21\\IDlink.txt"}});
  // The link file is there while SetSettings loads the paths and is gone before the page opens, so
  // the page holds a path to a file that is not on disk.
  s().fs.Kill("IDlink.txt");
  Options4Page& p = Page();
  host.AnswerMessage(ui::MsgResult::OK, "Unable to locate");
  p.cmdResPhotoLinks.UserClick();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(LastPrompt(), "Unable to locate the file c:\\kvt\\kvt21\\IDlink.txt");
  ts.Write("IDlink.txt", "1,a.jpg\r\n");
  // The file is looked for again at each click, so putting it back is enough and the page need not
  // be reloaded.
  p.cmdResPhotoLinks.UserClick();
  EXPECT_EQ(opened, 1);
  p.chkPhotos.UserClick();
  EXPECT_FALSE(p.cmdResPhotoLinks.Enabled());
  EXPECT_FALSE(p.StudentPhotosPath.Enabled());
  EXPECT_TRUE(s().siteEditor.SiteEditorDirty);
}

TEST_F(Options4PageTest, TheTardyMethodAddsItsFlagsOnceAndLeavesThemWhenSwitchedOff) {
  // The first line is the number of flags. Switching the method on adds nine, so 3 becomes 12 and
  // the file grows to 13 lines, with the new flags at indexes 4 to 12.
  ts.Write("flag.dat", " 3\r\nW-Withdrawn Students\r\n?-Whole School\r\nM-Math Club\r\n");
  Options4Page& p = Page();
  p.chkTardyMethod.UserClick();
  EXPECT_TRUE(ts.Exists(kTardyMarker));
  const Lines flagged = ts.Lines("flag.dat");
  ASSERT_EQ(flagged.size(), 13u);
  EXPECT_EQ(flagged[0], " 12");
  EXPECT_EQ(flagged[4], "1-Tardy Once");
  EXPECT_EQ(flagged[12], "=-Tardy Report to Admin");
  p.chkTardyMethod.UserClick();
  EXPECT_FALSE(ts.Exists(kTardyMarker));
  // Switching off removes the marker file alone. The flags stay, and the next switching on must
  // find them and add nothing.
  EXPECT_EQ(ts.Lines("flag.dat"), flagged);
  p.chkTardyMethod.UserClick();
  EXPECT_EQ(p.chkTardyMethod.Value(), ui::kChecked);
  EXPECT_EQ(ts.Lines("flag.dat"), flagged) << "no second set";
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
}

TEST(TardyFlags, AFileWithoutLinesStartsTheCountAtNine) {
  // With no count line to raise, one is made: " 9" with its leading space, then the nine flags,
  // ten lines in all.
  const std::vector<std::string> lines = WithTardyFlags({});
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], " 9");
  EXPECT_EQ(lines[7], "*-Tardy More Than Six Times");
}

TEST_F(Options4PageTest, SkipNewVersionPromptMarksTheProgramDateOfThePublishedSet) {
  ts.Write("c:\\share\\pubseq.dat", "17\r\n11-02-21\r\n");
  const std::string prefix = VersionOverRidePrefix(s());
  // A marker whose suffix is not the published date's code still ticks the box, and unticking must
  // remove it too, so the files are looked up by wildcard.
  ts.Write("c:\\share\\" + prefix + "AB", "");
  Options4Page& p = Page();
  EXPECT_EQ(p.chkNewVersionOverRide.Value(), ui::kChecked);
  p.chkNewVersionOverRide.UserClick();
  EXPECT_TRUE(s().fs.List("c:\\share\\VersionOverRide.*").empty());
  p.chkNewVersionOverRide.UserClick();
  // Exactly one marker may be left, named by the prefix and the day code of the date on the second
  // line of pubseq.dat.
  EXPECT_EQ(s().fs.List("c:\\share\\VersionOverRide.*"), Lines{prefix + DateCode(s(), "11-02-21")});
  EXPECT_FALSE(s().siteEditor.SiteEditorDirty);
  // Without a published program date there is no version to skip.
  p.chkNewVersionOverRide.UserClick();
  s().fs.Kill("c:\\share\\pubseq.dat");
  host.AnswerMessage(ui::MsgResult::OK, "no program version date");
  // The click is refused with a message: the box must fall back to unchecked and no marker may be
  // written.
  p.chkNewVersionOverRide.UserClick();
  EXPECT_EQ(p.chkNewVersionOverRide.Value(), ui::kUnchecked);
  EXPECT_EQ(Told("no program version date"), 1);
  EXPECT_TRUE(s().fs.List("c:\\share\\VersionOverRide.*").empty());
}

TEST_F(Options4PageTest, SkipNewVersionPromptIsHiddenWithoutASharedFolder) {
  s().core.sharing.SetSharedFolder("");
  EXPECT_FALSE(Page().chkNewVersionOverRide.Visible());
}

struct FlagRow {
  const char* what;
  std::string line20;
  int box;                                     // the box clicked
  std::optional<ui::MsgResult> answer;         // to the flag question; none: not asked
  std::vector<std::string> flags;              // of students 1 to 3 afterwards
};

TEST_F(Options4PageTest, NoneCheckedOffersToTakeTheShortDayFlagOffEveryStudent) {
  const FlagRow rows[] = {
      {"OK takes the first flag of each", "K678:7", 0, ui::MsgResult::OK, {"??????", "???" "!??", "??????"}},
      {"Cancel leaves them", "K678:7", 0, ui::MsgResult::Cancel, {"!?????", "?!?!??", "??????"}},
      {"a grade unchecked alone asks nothing", "K678:78", 3, std::nullopt, {"!?????", "?!?!??", "??????"}},
  };
  for (const FlagRow& row : rows) {
    SCOPED_TRACE(row.what);
    // The OK row changes the records on file, so each row writes the three students anew.
    WriteStudents({Flagged("Adams Amy", "S1", "!?????"), Flagged("Baker Bob", "S2", "?!?!??"),
                   Flagged("Cole Cy", "S3", "??????"), Marker()});
    SetSetting(20, row.line20);
    // The host keeps the messages of earlier rows, so only the difference tells what this row
    // asked.
    const int asked = Told("remove the short day flag");
    Options4Page& p = Page();
    if (row.answer) host.AnswerMessage(*row.answer, "short day flag");
    p.chkShortGrade(row.box).UserClick();
    EXPECT_EQ(Told("remove the short day flag") - asked, row.answer ? 1 : 0);
    // Read back from the student file, because the flags are taken off at the click and not with a
    // save.
    for (std::uint32_t k = 1; k <= 3; ++k) EXPECT_EQ(OnFile(k).FlagRegister(), row.flags[k - 1]) << k;
    if (row.box == 0) {
      for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.chkShortGrade(k).Value(), ui::kUnchecked);
    }
    EXPECT_EQ(host.PendingAnswers(), 0u);
    host.AnswerMessage(ui::MsgResult::No, "Save changes?");
    Editor().Unload();
  }
}

TEST_F(Options4PageTest, HelpFollowsThePointerWhileHelpIsChecked) {
  Options4Page& p = Page();
  p.Frame12.UserMouseMove(0, 0, 10, 10);
  EXPECT_FALSE(p.helpOption4.Visible());
  p.chkHelpOption4.UserClick();
  EXPECT_TRUE(p.helpOption4.Visible());
  p.chkNet.UserMouseMove(0, 0, 10, 10);
  EXPECT_EQ(p.helpOption4.Caption(), "Move your mouse pointer over objects on this screen to view help.")
      << "the network help is for a box that is on";
  p.Frame12.UserMouseMove(0, 0, 10, 10);
  EXPECT_TRUE(p.helpOption4.Caption().starts_with("Designed for elementary schools")) << p.helpOption4.Caption();
  // The two spaces after the full stop belong to the help text and must be kept.
  EXPECT_NE(p.helpOption4.Caption().find("windows.  Unchecking"), std::string::npos);
}

TEST_F(Options4PageTest, ThePrintoutShowsThePageAsItStands) {
  Options4Page& p = Page();
  p.zip.UserSetValue("97201");
  p.chkShortGrade(2).UserClick();
  // Printing with unsaved edits raises the save question. No leaves kvt.dat alone, and the page is
  // still printed.
  host.AnswerMessage(ui::MsgResult::No, "Save changes?");
  Editor().cmdPrintForm.UserClick();
  ASSERT_EQ(host.PrintedDocuments().size(), 1u);
  const std::string dump = DumpPage(host.PrintedDocuments()[0].pages[0].drawing);
  for (const std::string& text : {std::string("Options Group 4"), std::string("This School's Settings"),
                                 std::string("Lee Middle"), std::string("Full Networking Option  [ON/OFF]"),
                                 std::string("Skip New Version Override [ON/OFF]"), std::string("Use Tardy Method [ON/OFF]"),
                                 std::string("Student Photo Option  [ON/OFF]"), std::string("Grades on Short Window:"),
                                 p.chkShortGrade(2).Caption() + " [YES/NO]"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << "\n" << dump;
  // The path captions are left off the printout while photos are off.
  EXPECT_EQ(dump.find("Path to Photo files"), std::string::npos) << "photos are off";
}

}  // namespace
}  // namespace kvt::test
