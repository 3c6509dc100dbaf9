// The custom data window as a user drives it: Continue from the prompt,
// the headings, the clicks, Un-Do and Refresh Data through the snapshots,
// the export and View Record after the student file was re-sorted, the
// print, and what the window leaves in a shared folder when it closes.

#include <gtest/gtest.h>

#include "analysis/custom/TnLFolders.h"
#include "analysis/windows/AnalysisTabs.h"
#include "analysis/windows/TitleDataOnTop.h"
#include "analysis/windows/frmCustomPrompt.h"
#include "analysis/windows/frmTandL.h"
#include "platform/print/PageDump.h"
#include "platform/fs/TextFile.h"
#include "tests/analysis/AnalysisWindowFixture.h"

namespace kvt::test {
namespace {

class CustomDataWindowTest : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    s().core.StaffTable = {{"ab", "smi"}, {"zz", "zzzz"}};
    s().core.sharing.HostName = "PC1";
    t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
      notices.push_back(q.prompt);
      return std::optional<ui::MsgResult>(answer);
    });
    School({{"Abel Ann", {Inf('B', 0), Inf('C', 1)}}, {"Best Bo", {Inf('B', 2), Inf('D', 3)}}, {"Cole Cy", {}}});
  }
  std::string Shared() { return SharedTnLFolder(s()); }
  void SchoolFolder() {
    s().core.sharing.SharingPath = "c:\\share\\";
    MakeFolderUnlessThere(s().fs, "c:\\share");
    MakeFolderUnlessThere(s().fs, FolderPathOf(Shared()));
    t.Write(Shared() + "S1.txt", Inf('B', 0) + "\t9:30 AM\tGym\r\n" + Inf('C', 1) + "\t12:10 PM\tHall\r\n");
    t.Write(Shared() + "S2.txt", Inf('B', 2) + "\t01:05 PM\tGym\r\n" + Inf('D', 3) + "\tn/a\tn/a\r\n");
  }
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
  std::vector<std::string> Exported(frmTandL& w) {
    s().ports.groups.showCsv = [](ProgramState&, const std::string&) { return std::string("c:\\out.csv"); };
    w.cmdExport.Press();
    return ReadLines(s().fs, "c:\\out.csv");
  }
  ui::MsgResult answer = ui::MsgResult::OK;
  std::vector<std::string> notices;
};

TEST_F(CustomDataWindowTest, PullModeWorksInAFolderOfItsOwnAndLeavesNothing) {
  s().core.sharing.SharingPath = "c:\\share\\";
  MakeFolderUnlessThere(s().fs, "c:\\share");
  Open();
  frmTandL& w = Continue();
  ASSERT_TRUE(w.Visible());
  EXPECT_EQ(GridColumn(w, kCustomTime), (std::vector<std::string>{"n/a", "n/a", "n/a", "n/a"}));
  EXPECT_FALSE(s().fs.FolderExists(FolderPathOf(Shared()))) << "the shared folder is never made for a pull";
  EXPECT_TRUE(s().fs.FileExists(kCustomDataPullMarker));
  EXPECT_EQ(Listed(PullTnLFolder(s()) + "*.txt"), (std::vector<std::string>{"S1.txt", "S2.txt"}));
  EXPECT_FALSE(ExistingWindow<frmDataAnalysis>(s())->Loaded()) << "a pull unloads the analysis window";
  w.cmdCancel.Press();
  EXPECT_FALSE(s().fs.FolderExists(FolderPathOf(PullTnLFolder(s()))));
  EXPECT_FALSE(s().fs.FileExists(kCustomDataPullMarker));
  EXPECT_TRUE(ExistingWindow<frmDataAnalysis>(s())->Visible()) << "Cancel shows it again";
  EXPECT_FALSE(ExistingWindow<frmCustomPrompt>(s())->Loaded());
  EXPECT_FALSE(ExistingWindow<TitleDataOnTop>(s())->Loaded());
}

TEST_F(CustomDataWindowTest, AFolderWithoutAnyStudentFileGetsNaLinesAndNoRowMeansNoWindow) {
  s().core.sharing.SharingPath = "c:\\share\\";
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
  w.heading(0).OnClick();
  EXPECT_TRUE(w.imgSortUp(0).Visible()) << "the first click on Students sorts descending";
  EXPECT_EQ(GridColumn(w, kCustomName).front(), "Best, Bo");
  w.heading(2).OnClick();
  EXPECT_TRUE(w.imgSortDown(2).Visible());
  EXPECT_FALSE(w.imgSortUp(0).Visible());
  EXPECT_EQ(GridColumn(w, kCustomDate), (std::vector<std::string>{"09-12", "09-13", "09-14", "09-15"}));
  w.DataGrid.UserClickCell(0, kCustomLocation);  // n/a: limit to it
  EXPECT_EQ(GridColumn(w, kCustomDate), (std::vector<std::string>{"09-12"}));
  EXPECT_EQ(w.ListCount.Caption(), "1");
  EXPECT_EQ(s().forms->Get<TitleDataOnTop>().DataSet(kTitleLocations).Caption(), "n/a");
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
  w.heading(0).OnClick();
  w.heading(0).OnClick();
  EXPECT_EQ(Exported(w), first);
  w.DataGrid.UserClickCell(0, kCustomName);
  w.cmdView.Press();
  EXPECT_EQ(opened, (std::vector<std::string>{"2 Abel Ann"}));
}

TEST_F(CustomDataWindowTest, ClosingLeavesTheSchoolsFilesAndAnotherStationsSnapshots) {
  SchoolFolder();
  t.Write("CustomDataPull", "");  // a pull a crash cut short, on this station
  t.Write(Shared() + "Refresh.PC2.000100.dat", "theirs\r\n");
  t.Write(Shared() + "Refresh.PC2.000101.dat", "theirs too\r\n");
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
  w.heading(2).OnClick();
  w.heading(1).OnClick();
  // Someone edits the middle snapshot: one row's record number made hostile.
  const std::string name = Shared() + "Refresh.PC1.000101.dat";
  std::vector<std::string> lines = ReadLines(s().fs, name);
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
  EXPECT_EQ(s().host->printer().Orientation(), 1) << "turned back to portrait";
}

}  // namespace
}  // namespace kvt::test
