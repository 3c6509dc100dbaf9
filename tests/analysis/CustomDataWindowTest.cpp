// The custom data window as a user drives it: Continue from the prompt,
// the headings, the clicks, Un-Do and Refresh Data through the snapshots,
// the export and View Record after the student file was re-sorted, the
// print, and what the window leaves in a shared folder when it closes.

#include <gtest/gtest.h>

#include "analysis/custom/TnLFolders.h"
#include "analysis/windows/AnalysisTabs.h"
#include "analysis/windows/TitleDataOnTop.h"
#include "analysis/windows/frmCustomPrompt.h"
#include "analysis/custom/BlindFile.h"
#include "analysis/windows/frmGraphDataPicker.h"
#include "analysis/windows/frmTandL.h"
#include "platform/print/PageDump.h"
#include "platform/fs/TextFile.h"
#include "tests/analysis/AnalysisWindowFixture.h"

namespace kvt::test {
namespace {

// Drives the custom data window through its buttons and grid clicks and checks the grid, the
// titles and the files left behind. Continue goes from the analysis window through the prompt to
// the data window. Every step that changes the grid writes a numbered snapshot file into the
// working folder, and Un-Do reads the one before it. Whether SchoolFolder was called decides the
// mode: with the school's files the window works in the shared folder, without that folder it
// makes a pull folder of its own. Open must come before Continue.
class CustomDataWindowTest : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    s().core.StaffTable = {{"ab", "smi"}, {"zz", "zzzz"}};
    // The host name becomes part of the snapshot file names, as in Refresh.PC1.000100.dat, and so
    // tells this station's files from those of another.
    s().core.sharing.HostName = "PC1";
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
      notices.push_back(q.prompt);
      return std::optional<ui::MsgResult>(answer);
    });
    // The offsets 0 to 3 give the dates 09-15 back to 09-12, one entry a day, so a date names a
    // row. Cole has no entry and must get neither a row nor a file.
    School({{"Abel Ann", {Inf('B', 0), Inf('C', 1)}}, {"Best Bo", {Inf('B', 2), Inf('D', 3)}}, {"Cole Cy", {}}});
  }
  std::string Shared() { return SharedTnLFolder(s()); }
  void SchoolFolder() {
    // Shared() is built from this setting, so it has to be set before the folder and file names
    // below are asked for. The parent folder is made before the one inside it.
    s().core.sharing.SetSharedFolder("c:\\share\\");
    MakeFolderUnlessThere(s().fs, "c:\\share");
    MakeFolderUnlessThere(s().fs, FolderPathOf(Shared()));
    t.Write(Shared() + "S1.txt", Inf('B', 0) + "\t9:30 AM\tGym\r\n" + Inf('C', 1) + "\t12:10 PM\tHall\r\n");
    t.Write(Shared() + "S2.txt", Inf('B', 2) + "\t01:05 PM\tGym\r\n" + Inf('D', 3) + "\tn/a\tn/a\r\n");
  }
  // Goes to another tab first, so that choosing Custom is a real change of tab even when a test
  // calls this twice. The window is returned whether or not it opened, because a run without rows
  // leaves it unloaded; callers check Visible or Loaded.
  frmTandL& Continue(CustomKind kind = CustomKind::Infractions) {
    auto& analysis = s().forms->Get<frmDataAnalysis>();
    analysis.DataTabStrip.UserChooseTab(1);
    analysis.DataTabStrip.UserChooseTab(kCustomTab);
    auto& prompt = s().forms->Get<frmCustomPrompt>();
    EXPECT_TRUE(prompt.Visible()) << "the Custom tab opens the prompt";
    prompt.optDataType(static_cast<int>(kind)).SetValue(true);
    prompt.cmdContinue.Press();
    return s().forms->Get<frmTandL>();
  }
  static std::vector<std::string> GridColumn(const frmTandL& w, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < w.DataGrid.Rows(); ++r) out.push_back(w.DataGrid.Cell(r, col));
    return out;
  }
  std::vector<std::string> Listed(const std::string& pattern) { return s().fs.List(pattern); }
  // The file answer has to be waiting before the press, because the dialog is asked for during it.
  // The same file name is used for each export, so a later call reads what the latest export
  // wrote.
  std::vector<std::string> Exported(frmTandL& w) {
    t.host().AnswerFile("c:\\out.csv");
    w.cmdExport.Press();
    EXPECT_TRUE(IsCsvSaveDialog(t.host().FileChoosers().back().request));
    return ReadLines(s().fs, "c:\\out.csv");
  }
  ui::MsgResult answer = ui::MsgResult::OK;
  std::vector<std::string> notices;
};

// The shared base folder exists but the time-and-location folder in it does not, and that makes
// this a pull. While the window is open a marker file and a private folder with n/a lines exist;
// closing has to remove both and bring the analysis window back.
TEST_F(CustomDataWindowTest, PullModeWorksInAFolderOfItsOwnAndLeavesNothing) {
  s().core.sharing.SetSharedFolder("c:\\share\\");
  MakeFolderUnlessThere(s().fs, "c:\\share");
  Open();
  frmTandL& w = Continue();
  ASSERT_TRUE(w.Visible());
  EXPECT_EQ(GridColumn(w, kCustomTime), (std::vector<std::string>{"n/a", "n/a", "n/a", "n/a"}));
  EXPECT_FALSE(s().fs.FolderExists(FolderPathOf(Shared()))) << "the shared folder is never made for a pull";
  EXPECT_TRUE(s().fs.FileExists(kCustomDataPullMarker));
  EXPECT_EQ(Listed(PullTnLFolder(s()) + "*.txt"), (std::vector<std::string>{"S1.txt", "S2.txt"}));
  EXPECT_FALSE(ExistingWindow<frmDataAnalysis>(s())->Loaded()) << "a pull unloads the analysis window";
  w.UserKeyTo(w.ActiveControl(), {ui::key::Escape, 0});  // Esc does what Cancel does
  EXPECT_FALSE(w.Loaded());
  EXPECT_FALSE(s().fs.FolderExists(FolderPathOf(PullTnLFolder(s()))));
  EXPECT_FALSE(s().fs.FileExists(kCustomDataPullMarker));
  EXPECT_TRUE(ExistingWindow<frmDataAnalysis>(s())->Visible()) << "Cancel shows it again";
  EXPECT_FALSE(ExistingWindow<frmCustomPrompt>(s())->Loaded());
  EXPECT_FALSE(ExistingWindow<TitleDataOnTop>(s())->Loaded());
}

// Here the shared folder exists but is empty, so the n/a lines are written into it and stay after
// closing, unlike those of a pull. The first try asks for minors, finds none and ends with a
// message and no window; the second finds the four infractions.
TEST_F(CustomDataWindowTest, AFolderWithoutAnyStudentFileGetsNaLinesAndNoRowMeansNoWindow) {
  s().core.sharing.SetSharedFolder("c:\\share\\");
  MakeFolderUnlessThere(s().fs, "c:\\share");
  MakeFolderUnlessThere(s().fs, FolderPathOf(Shared()));
  Open();
  frmTandL& minors = Continue(CustomKind::Minors);
  EXPECT_FALSE(minors.Loaded()) << "nobody has a minor";
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].substr(0, 31), "No infractions have been found.");
  EXPECT_TRUE(s().fs.FileExists(kPseudoIdMarker));
  EXPECT_EQ(Listed(Shared() + "*.txt"), (std::vector<std::string>{}));
  EXPECT_FALSE(ExistingWindow<frmCustomPrompt>(s())->Loaded()) << "the window's unload takes the prompt";
  frmTandL& w = Continue();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(Listed(Shared() + "*.txt"), (std::vector<std::string>{"S1.txt", "S2.txt"}));
  w.Unload();
  EXPECT_EQ(Listed(Shared() + "*.txt"), (std::vector<std::string>{"S1.txt", "S2.txt"})) << "the school's own now";
  EXPECT_TRUE(ExistingWindow<frmDataAnalysis>(s())->Visible()) << "not a pull: the analysis window stays";
}

TEST_F(CustomDataWindowTest, HeadingsTurnTheSortAndUnDoStepsBackToTheLoadedGrid) {
  SchoolFolder();
  Open();
  frmTandL& w = Continue();
  ASSERT_TRUE(w.Visible());
  const std::vector<std::string> loaded = GridColumn(w, kCustomDate);
  EXPECT_TRUE(w.imgSortDown(0).Visible());
  EXPECT_FALSE(w.cmdBack.Visible());
  auto& titles = s().forms->Get<TitleDataOnTop>();
  EXPECT_EQ(titles.DataSet(kTitleDates).Caption(), "09-12 ... 09-15");
  EXPECT_EQ(titles.DataSet(kTitleTimes).Caption(), "09:30 AM ... 01:05 PM");
  EXPECT_EQ(titles.MyFields(kTitleItems).Caption(), "Infractions:");
  titles.Check1.UserClick();
  EXPECT_TRUE(titles.AlwaysOnTop());
  titles.Check1.UserClick();
  EXPECT_FALSE(titles.AlwaysOnTop());
  // The grid opens sorted ascending by name, shown by the down arrow, so the first click on that
  // heading turns the order round. A heading that is not the sorted one starts ascending, as the
  // date heading does next.
  w.heading(0).OnClick();
  EXPECT_TRUE(w.imgSortUp(0).Visible()) << "the first click on Students sorts descending";
  EXPECT_EQ(GridColumn(w, kCustomName).front(), "Best, Bo");
  w.heading(2).OnClick();
  EXPECT_TRUE(w.imgSortDown(2).Visible());
  EXPECT_FALSE(w.imgSortUp(0).Visible());
  EXPECT_EQ(GridColumn(w, kCustomDate), (std::vector<std::string>{"09-12", "09-13", "09-14", "09-15"}));
  // Row 0 is 09-12 after the date sort, the one entry without a location, so limiting to its n/a
  // leaves a single row.
  w.DataGrid.UserClickCell(0, kCustomLocation);  // n/a: limit to it
  EXPECT_EQ(GridColumn(w, kCustomDate), (std::vector<std::string>{"09-12"}));
  EXPECT_EQ(w.ListCount.Caption(), "1");
  EXPECT_EQ(s().forms->Get<TitleDataOnTop>().DataSet(kTitleLocations).Caption(), "n/a");
  // Snapshot 100 is the loaded grid, 101 and 102 are the two sorts and 103 is the filter. Each
  // Un-Do goes back by one and drops the newest, so three presses end at 100, where the button
  // hides because nothing older is left.
  EXPECT_EQ(w.Snapshots()->Names(), (std::vector<std::string>{"Refresh.PC1.000100.dat", "Refresh.PC1.000101.dat",
                                                              "Refresh.PC1.000102.dat", "Refresh.PC1.000103.dat"}));
  w.cmdBack.Press();
  EXPECT_EQ(GridColumn(w, kCustomDate), (std::vector<std::string>{"09-12", "09-13", "09-14", "09-15"}));
  EXPECT_EQ(s().forms->Get<TitleDataOnTop>().DataSet(kTitleLocations).Caption(), "All Locations");
  w.cmdBack.Press();
  w.cmdBack.Press();
  EXPECT_EQ(GridColumn(w, kCustomDate), loaded);
  EXPECT_FALSE(w.cmdBack.Visible());
  EXPECT_FALSE(s().fs.FileExists(Shared() + "Refresh.PC1.000101.dat"));
  w.DataGrid.UserClickCell(0, kCustomName);
  EXPECT_TRUE(w.cmdView.Visible());
  // Shows the loaded grid again but keeps the numbering: the name click before it took 101, so the
  // sort after it gets 102.
  w.cmdCollectData.Press();
  EXPECT_EQ(GridColumn(w, kCustomDate), loaded) << "Refresh Data shows the first at once";
  EXPECT_FALSE(w.cmdView.Visible());
  w.heading(1).OnClick();
  EXPECT_EQ(w.Snapshots()->Names().back(), "Refresh.PC1.000102.dat") << "the next free number";
}

TEST_F(CustomDataWindowTest, ADateSpanAsksFirstAndTrimsOnTheChoice) {
  SchoolFolder();
  Open();
  frmTandL& w = Continue();
  w.heading(2).OnClick();  // 09-12 09-13 09-14 09-15
  // Row 1 is 09-13 after the sort. The click writes its snapshot and opens the question, and rows
  // go only when an option is chosen. Click and choice therefore make one step, and a single Un-Do
  // brings back all four rows.
  w.DataGrid.UserClickCell(1, kCustomDate);
  ASSERT_TRUE(w.TimeDate.Visible());
  EXPECT_EQ(w.TimeDate.Caption(), "Date Span");
  EXPECT_EQ(w.optSpan(1).Caption(), "Exclude all before this date.");
  EXPECT_EQ(w.DataGrid.Rows(), 4) << "nothing dropped before the choice";
  w.optSpan(1).SetValue(true);
  EXPECT_FALSE(w.TimeDate.Visible());
  EXPECT_EQ(GridColumn(w, kCustomDate), (std::vector<std::string>{"09-13", "09-14", "09-15"}));
  EXPECT_EQ(s().forms->Get<TitleDataOnTop>().DataSet(kTitleDates).Caption(), "09-13 ... 09-15");
  w.cmdBack.Press();
  EXPECT_EQ(w.DataGrid.Rows(), 4) << "the click's snapshot holds the grid before the span";
}

TEST_F(CustomDataWindowTest, TheExportAndViewRecordKeepEachRowsOwnStudentAfterTheFileIsResorted) {
  SchoolFolder();
  Open();
  frmTandL& w = Continue();
  const std::vector<std::string> first = Exported(w);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0].substr(0, 13), "S1,\"Abel, Ann");
  EXPECT_EQ(notices.back(), "Your data has been exported.");
  // Another window puts the file into another order: record 1 is now Best Bo.
  const StudentRecord one = OnFile(1), two = OnFile(2);
  s().core.studentFile.Write(1, two.Bytes());
  s().core.studentFile.Write(2, one.Bytes());
  // Two clicks sort descending and then ascending again, so the rows stand as at the first export
  // and the two files can be compared line by line.
  w.heading(0).OnClick();
  w.heading(0).OnClick();
  EXPECT_EQ(Exported(w), first);
  w.DataGrid.UserClickCell(0, kCustomName);
  w.cmdView.Press();
  EXPECT_EQ(opened, (std::vector<std::string>{"2 Abel Ann"}));
}

TEST_F(CustomDataWindowTest, ClosingLeavesTheSchoolsFilesAndAnotherStationsSnapshots) {
  SchoolFolder();
  // The leftover marker must not make this run a pull, as closing a pull removes its folder and
  // here that would be the school's own. The real files have to outlive the window unchanged.
  t.Write("CustomDataPull", "");  // a pull a crash cut short, on this station
  t.Write(Shared() + "Refresh.PC2.000100.dat", "theirs\r\n");
  t.Write(Shared() + "Refresh.PC2.000101.dat", "theirs too\r\n");
  // Number 107 is this station's own leftover. It has to be gone once the window is open, so that
  // the new snapshots start at 100 and no old one can turn up in an Un-Do; the files of PC2 stay
  // as they are.
  t.Write(Shared() + "Refresh.PC1.000107.dat", "ours, left by a crash\r\n");
  const std::string s1 = t.Read(Shared() + "S1.txt");
  Open();
  frmTandL& w = Continue();
  w.heading(3).OnClick();
  EXPECT_EQ(Listed(Shared() + "Refresh.*"),
            (std::vector<std::string>{"Refresh.PC1.000100.dat", "Refresh.PC1.000101.dat", "Refresh.PC2.000100.dat",
                                      "Refresh.PC2.000101.dat"}));
  w.Unload();
  EXPECT_EQ(Listed(Shared() + "*"), (std::vector<std::string>{"Refresh.PC2.000100.dat", "Refresh.PC2.000101.dat",
                                                               "S1.txt", "S2.txt"}));
  EXPECT_EQ(t.Read(Shared() + "S1.txt"), s1);
  EXPECT_EQ(t.Read(Shared() + "Refresh.PC2.000100.dat"), "theirs\r\n");
}

TEST_F(CustomDataWindowTest, ADamagedSnapshotIsToldAndUnDoKeepsWhatItCouldRead) {
  SchoolFolder();
  Open();
  frmTandL& w = Continue();
  // Two sorts give three snapshots, 100 to 102. Un-Do from 102 reads 101, so that is the one to
  // damage.
  w.heading(2).OnClick();
  w.heading(1).OnClick();
  // Someone edits the middle snapshot: one row's record number made hostile.
  const std::string name = Shared() + "Refresh.PC1.000101.dat";
  std::vector<std::string> lines = ReadLines(s().fs, name);
  // Finds the TAB before the last one; between the two stands the record number and after them the
  // ID. A line ending in 1, TAB, S1 then ends in 99999, TAB, S1. With three students on file that
  // number is out of range, so the line is left out and three of four rows remain.
  const std::size_t at = lines[10].rfind('\t', lines[10].rfind('\t') - 1);
  lines[10] = lines[10].substr(0, at + 1) + "99999" + lines[10].substr(lines[10].rfind('\t'));
  WriteLines(s().fs, name, lines);
  notices.clear();
  w.cmdBack.Press();
  EXPECT_EQ(w.DataGrid.Rows(), 3);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("1 damaged line(s)"), std::string::npos);
}

TEST_F(CustomDataWindowTest, ThePrintIsTheLandscapeReportWithItsHeadingsAndFooter) {
  SchoolFolder();
  s().core.School = "Lincoln Middle";
  Open();
  frmTandL& w = Continue();
  w.cmdPrintData.Press();
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 1u);
  const std::string page = DumpPage(docs[0].pages[0].drawing);
  for (const char* text : {"|Custom Data Report|", "|Name|", "|Infraction|", "|Ethnicity|", "|Abel, Ann|",
                           "|09:30 AM|", "|Lincoln Middle|"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
  }
  EXPECT_EQ(page.find("page "), std::string::npos) << "one short page has no number";
  EXPECT_EQ(page.find("continued..."), std::string::npos);
  EXPECT_TRUE(w.DragQueen.Visible());
  // The report turns the printer to landscape. That setting belongs to the shared printer object,
  // so it must be put back or a later printout would come out sideways.
  EXPECT_EQ(s().host->printer().Orientation(), 1) << "turned back to portrait";
}

// The window's graph of the location column: Gym twice, Hall, n/a.
class CustomGraphWindowTest : public CustomDataWindowTest {
 protected:
  // Opens the window on the school's files and right-clicks row 0 of a column; the third argument
  // 2 is the right button. Without it the click is a left click, which filters instead of drawing
  // the graph.
  frmTandL& Graphed(int col = kCustomLocation) {
    SchoolFolder();
    Open();
    frmTandL& w = Continue();
    EXPECT_TRUE(w.Visible());
    w.DataGrid.UserClickCell(0, col, 2);
    return w;
  }
  static std::vector<std::string> TableColumn(const frmTandL& w, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < w.GraphTable.Rows(); ++r) out.push_back(w.GraphTable.Cell(r, col));
    return out;
  }
  // Counts the cells that hold a picture from the first bar column on, so the blank rows and the
  // wide last column add nothing.
  static int BarLength(const frmTandL& w, int row) {
    int n = 0;
    for (int c = kGraphBarFirstCol; c < w.GraphTable.Cols(); ++c) n += w.GraphTable.PictureAt(row, c).Empty() ? 0 : 1;
    return n;
  }
  static constexpr int kGym = 8;  // three values: eight blank rows above them
};

TEST_F(CustomGraphWindowTest, ARightClickGraphsTheColumnInTheGridsPlaceAndBackReturns) {
  frmTandL& w = Graphed();
  EXPECT_FALSE(w.DataGrid.Visible());
  EXPECT_EQ(w.GraphTable.Left(), w.DataGrid.Left());
  EXPECT_TRUE(w.GraphTable.Visible());
  EXPECT_EQ(w.ListCount.Caption(), "4") << "the right-click filters nothing";
  EXPECT_EQ(w.Label2.Caption(), "Custom Data Report Graph: Location");
  EXPECT_TRUE(w.Label2.Visible());
  ASSERT_EQ(w.GraphTable.Rows(), 27);
  EXPECT_EQ(w.GraphTable.Cell(kGym, 1), "Gym");
  EXPECT_EQ(w.GraphTable.Cell(kGym, 2), "   2");
  EXPECT_EQ(w.GraphTable.Cell(kGym + 1, 1), "Hall");
  EXPECT_EQ(w.GraphTable.Cell(kGym + 2, 1), "n/a");
  EXPECT_EQ(w.GraphTable.Cell(0, 2), "");
  // The scale runs to at least 20, so small counts do not fill the width. A count of 2 gives 29.7
  // and is rounded to 30 cells; a count of 1 gives 14.85 and 15 cells.
  EXPECT_EQ(BarLength(w, kGym), 30) << "2 of at least 20: 297 x 2 / 20 = 29.7";
  EXPECT_EQ(BarLength(w, kGym + 1), 15);
  EXPECT_EQ(BarLength(w, 0), 0);
  // The table is as wide as its longest bar, here 30 cells, plus one wide column that fills the
  // rest of the line.
  EXPECT_EQ(w.GraphTable.Cols(), kGraphBarFirstCol + 30 + 1);
  EXPECT_EQ(w.GraphTable.ColWidth(w.GraphTable.Cols() - 1), 8000);
  EXPECT_EQ(w.GraphTable.ColWidth(1), 1600) << "the location column's width";
  EXPECT_NE(w.GraphTable.PictureAt(kGym, kGraphBarFirstCol).file.string().find("Blue"), std::string::npos);
  for (auto* b : {&w.cmdSortGraph, &w.cmdColors, &w.cmdPrintGraph, &w.cmdBackFromGraph})
    EXPECT_TRUE(b->Visible()) << b->Name();
  for (auto* b : {&w.cmdPrintData, &w.cmdExport, &w.cmdXY}) EXPECT_FALSE(b->Visible()) << b->Name();

  w.cmdBackFromGraph.Press();
  EXPECT_TRUE(w.DataGrid.Visible());
  EXPECT_FALSE(w.GraphTable.Visible());
  EXPECT_FALSE(w.Label2.Visible());
  EXPECT_TRUE(w.cmdXY.Visible()) << "after a graph the data screen offers the cross-tab";
  EXPECT_TRUE(w.cmdPrintData.Visible());
  w.DataGrid.UserClickCell(0, kCustomLocation);
  EXPECT_EQ(w.ListCount.Caption(), "1") << "a left click limits again";

  w.DataGrid.UserClickCell(0, kCustomDay, 2);
  EXPECT_EQ(w.Label2.Caption(), "Custom Data Report Graph: Hall / Days") << "the next graph names its own column only";

  // Colour 5 is picked but the window is closed without OK. The next opening must start with the
  // grid, blue bars and left clicks that filter, so neither the colour nor the graph mode may live
  // on in the window.
  w.cmdColors.Press();
  w.optColor(5).UserClick();
  w.cmdCancel.Press();
  frmTandL& again = Continue();
  ASSERT_TRUE(again.Visible());
  EXPECT_TRUE(again.DataGrid.Visible()) << "the next opening starts on the data";
  EXPECT_FALSE(again.GraphTable.Visible());
  again.DataGrid.UserClickCell(0, kCustomLocation);
  EXPECT_EQ(again.ListCount.Caption(), "1") << "a left click filters: no graph left pending";
  again.DataGrid.UserClickCell(0, kCustomLocation, 2);
  EXPECT_NE(again.GraphTable.PictureAt(kGym, kGraphBarFirstCol).file.string().find("Blue"), std::string::npos)
      << "blue again";
}

TEST_F(CustomGraphWindowTest, AClickedNameStaysWhileTheOthersHideUntilTheNextClickOrBack) {
  frmTandL& w = Graphed(kCustomName);
  const int abel = kGym, best = kGym + 1;  // two students: eight blank rows above
  ASSERT_EQ(w.GraphTable.Cell(best, 1), "Best, Bo");
  // Clicks on the count and on the bars come first, while no name is hidden, to show that just the
  // label column starts the hiding.
  w.GraphTable.UserClickCell(best, 2);
  w.GraphTable.UserClickCell(best, kGraphBarFirstCol);
  EXPECT_FALSE(s().fs.FileExists(kBlindFile)) << "a count or a bar click does nothing";
  w.GraphTable.UserClickCell(best, 1);
  EXPECT_EQ(w.GraphTable.Cell(abel, 1), "xxxx");
  EXPECT_EQ(w.GraphTable.Cell(best, 1), "Best, Bo");
  EXPECT_EQ(w.GraphTable.Cell(0, 1), "");
  EXPECT_EQ(w.Label2.Caption(), "Blind Data Report Graph: Best, Bo");
  const std::vector<std::string> file = ReadLines(s().fs, kBlindFile);
  ASSERT_EQ(file.size(), 1u + 26u) << "the title and a line a row";
  EXPECT_EQ(file[0], "Custom Data Report Graph: Students");
  EXPECT_EQ(file[1 + abel], "Abel, Ann");

  // Sorted and printed while hidden: the hidden name never reaches the paper.
  w.cmdSortGraph.Press();
  w.cmdPrintGraph.Press();
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  const std::string page = DumpPage(docs[0].pages[0].drawing);
  EXPECT_EQ(page.find("Abel"), std::string::npos) << page;
  EXPECT_NE(page.find("|xxxx|"), std::string::npos);
  EXPECT_NE(page.find("|Best, Bo|"), std::string::npos);

  // Back has two stages: with names hidden it restores them and deletes the file but stays on the
  // graph. A click on a blank label row and closing the window also end the hiding, as the steps
  // below show.
  w.cmdBackFromGraph.Press();
  EXPECT_FALSE(s().fs.FileExists(kBlindFile));
  EXPECT_TRUE(w.GraphTable.Visible()) << "the first Back only shows the names";
  EXPECT_EQ(w.Label2.Caption(), "Custom Data Report Graph: Students");
  std::vector<std::string> names = TableColumn(w, 1);
  EXPECT_NE(std::find(names.begin(), names.end(), "Abel, Ann"), names.end()) << "back with its own row after the sort";
  w.GraphTable.UserClickCell(best, 1);
  EXPECT_TRUE(s().fs.FileExists(kBlindFile));
  w.GraphTable.UserClickCell(0, 1);
  EXPECT_FALSE(s().fs.FileExists(kBlindFile)) << "any click in the label column shows them again";
  w.GraphTable.UserClickCell(best, 1);
  w.Unload();
  EXPECT_FALSE(s().fs.FileExists(kBlindFile)) << "closing the window shows them again";
}

TEST_F(CustomGraphWindowTest, AColourChosenRecoloursTheSamplesAtOnceAndTheGraphOnOk) {
  frmTandL& w = Graphed();
  w.cmdColors.Press();
  EXPECT_TRUE(w.ColorPicker.Visible());
  // A choice repaints the sample bars, in their middle and top shades, but not the graph. Command3
  // is the OK button that applies it.
  w.optColor(0).UserClick();
  EXPECT_EQ(w.MidBar(1).FillColor(), kGraphColour[0].middle);
  EXPECT_EQ(w.TopBar(3).FillColor(), kGraphColour[0].top);
  EXPECT_NE(w.GraphTable.PictureAt(kGym, kGraphBarFirstCol).file.string().find("Blue"), std::string::npos)
      << "the graph keeps its colour until OK";
  w.Command3.Press();
  EXPECT_FALSE(w.ColorPicker.Visible());
  EXPECT_NE(w.GraphTable.PictureAt(kGym, kGraphBarFirstCol).file.string().find("Red"), std::string::npos);
  // The bar fills 30 cells, offsets 0 to 29, so the cell at offset 30 must stay empty after the
  // bars are redrawn.
  EXPECT_TRUE(w.GraphTable.PictureAt(kGym, kGraphBarFirstCol + 30).Empty());
}

TEST_F(CustomGraphWindowTest, ATypedTitleIsKeptAndPrintsWhole) {
  s().core.School = "Lincoln Middle";
  frmTandL& w = Graphed();
  // The answer to the input box is set before each press. Cancelling must keep the old title and
  // not blank it, and must not count as typing one: the title typed next is the one that stays
  // when another column is graphed.
  t.host().CancelInput();
  w.cmdEditTitle.Press();
  EXPECT_EQ(w.Label2.Caption(), "Custom Data Report Graph: Location") << "cancelled: as it was";
  t.host().AnswerInput("Where it happens");
  w.cmdEditTitle.Press();
  EXPECT_EQ(w.Label2.Caption(), "Where it happens");
  w.cmdPrintGraph.Press();
  const std::string page = DumpPage(t.host().PrintedDocuments().at(0).pages.at(0).drawing);
  for (const char* text : {"Lucida Console 12 |Where it happens|", "|Gym|", "|Total:|", "|4|", "|Lincoln Middle|"})
    EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
  EXPECT_EQ(page.find("~25%"), std::string::npos) << "an unsorted graph has no marks";
  EXPECT_EQ(page.find("page "), std::string::npos);
  EXPECT_NE(page.find("filled #B0C4DE"), std::string::npos) << "the bars in blue's shades";
  EXPECT_TRUE(w.DragQueen.Visible());
  EXPECT_EQ(w.DragQueen.Text(), "Your Graph is Printing");
  w.cmdBackFromGraph.Press();
  w.DataGrid.UserClickCell(0, kCustomStaff, 2);
  EXPECT_EQ(w.Label2.Caption(), "Where it happens") << "a typed title stays on the next graph";
}

TEST_F(CustomGraphWindowTest, APickedPairShowsItsTableResetKeepsThePickAndCancelGoesBack) {
  frmTandL& w = Graphed();
  w.cmdBackFromGraph.Press();
  w.cmdXY.Press();
  auto& p = s().forms->Get<frmGraphDataPicker>();
  EXPECT_TRUE(p.Visible());
  EXPECT_FALSE(w.Visible()) << "the data window waits hidden";
  EXPECT_FALSE(p.cmdReady.Visible());
  // The picker's rows and columns list the same fields, so a cell names a pair and its mirror cell
  // the same pair turned round. The pick at row 4, column 3 gets one picture and the mirror at row
  // 3, column 4 another.
  p.Grid1.UserClickCell(4, 3);  // rows Time, columns Infraction
  EXPECT_TRUE(p.cmdReady.Visible());
  EXPECT_EQ(p.Label1(4).ForeColor(), 0xFF0000u);
  EXPECT_TRUE(p.TopTitle(3).Visible());
  EXPECT_FALSE(p.TopTitle(4).Visible());
  EXPECT_EQ(p.Grid1.PictureAt(4, 3), p.Image2.GetPicture());
  EXPECT_EQ(p.Grid1.PictureAt(3, 4), p.Image3.GetPicture());
  EXPECT_TRUE(p.Grid1.PictureAt(2, 2).Empty());
  // A field paired with itself has no table and row 7 names no field, so these two clicks must
  // leave the pick at 4 and 3.
  p.Grid1.UserClickCell(2, 2);
  p.Grid1.UserClickCell(7, 1);
  EXPECT_EQ(p.HisRow.Caption(), "4") << "the diagonal and the spare rows are no pick";
  EXPECT_EQ(p.HIsCol.Caption(), "3");
  p.cmdReady.Press();
  EXPECT_EQ(p.Caption(), "Time/Infraction");
  EXPECT_TRUE(p.Grid2.Visible());
  EXPECT_FALSE(p.Grid1.Visible());
  // One heading row and the four different times. The labels stand in text order, not in order of
  // the day: 01:05 PM comes before 09:30 AM, and n/a is last.
  ASSERT_EQ(p.Grid2.Rows(), 5);
  EXPECT_EQ(p.Grid2.Cell(1, 1), "01:05 PM");
  EXPECT_EQ(p.Grid2.Cell(4, 1), "n/a");
  EXPECT_EQ(p.Grid2.Cell(4, 0), "4");
  // Three cells are kept from the first showing, so that the table made after Reset and a second
  // Ready can be compared with it. Reset returns to the picker without clearing the pick, which is
  // why Ready is still offered.
  const std::vector<std::string> before = {p.Grid2.Cell(0, 2), p.Grid2.Cell(1, 2), p.Grid2.Cell(4, 2)};
  p.cmdReset.Press();
  EXPECT_TRUE(p.Grid1.Visible());
  EXPECT_TRUE(p.cmdReady.Visible());
  p.cmdReady.Press();
  EXPECT_EQ((std::vector<std::string>{p.Grid2.Cell(0, 2), p.Grid2.Cell(1, 2), p.Grid2.Cell(4, 2)}), before);

  t.host().AnswerFile("c:\\pairs.csv");
  notices.clear();
  p.cmdExport.Press();
  EXPECT_TRUE(IsCsvSaveDialog(t.host().FileChoosers().back().request));
  const std::vector<std::string> lines = ReadLines(s().fs, "c:\\pairs.csv");
  // The export has a line for each table row, the heading included. It starts with the label
  // column and leaves the row numbers out, so the heading line begins with an empty quoted cell
  // and the last line with "n/a".
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].substr(0, 3), "\"\",");
  EXPECT_EQ(lines[4].substr(0, 6), "\"n/a\",");
  EXPECT_EQ(notices, (std::vector<std::string>{"Your data has been exported."}));
  t.host().CancelFile();
  notices.clear();
  p.cmdExport.Press();
  EXPECT_TRUE(notices.empty()) << "no file chosen: nothing said";

  p.cmdCancel.Press();
  EXPECT_FALSE(p.Loaded());
  EXPECT_TRUE(w.Visible());
}

TEST_F(CustomGraphWindowTest, ALeftoverBlindFileGoesWhenTheWindowOpens) {
  // Written before the window exists, as after a run that ended with names hidden. Opening has to
  // delete it, since its names belong to a graph that is gone.
  WriteAll(s().fs, kBlindFile, "Custom Data Report Graph: Students\r\nxxxx\r\n");
  SchoolFolder();
  Open();
  frmTandL& w = Continue();
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(s().fs.FileExists(kBlindFile));
}

}  // namespace
}  // namespace kvt::test
