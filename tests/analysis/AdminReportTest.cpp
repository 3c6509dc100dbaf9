// The direct assignments report: the count by item and consequence on a
// small school (different students, the window's ends, an item past "z",
// an item the site no longer has, a chain in extend.dat), the item order,
// and the three printouts as page dumps.

#include <gtest/gtest.h>

#include "analysis/admin/AdminPrint.h"
#include "analysis/admin/AdminTally.h"
#include "platform/print/PageDump.h"
#include "platform/text/ByteText.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// Checks the counting, ordering, text layout and printing of direct assignments without opening a
// window. Most tests write students with School, run ScanAdminAssignments over them and look at
// the tally, or pass it on to SortedItemRows and the print functions; the flyer printouts get a
// tally filled by hand. An item's index in the tally is its place in DirectCodes, and a
// consequence's index runs from 0 for '1' to 6 for '7' and from 7 for 'A' to 15 for 'I'. Printed
// pages are kept by the test host, where the tests read their texts and positions.
constexpr const char* kManyCodes = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // 40 items

class AdminReportTest : public AnalysisTest {
 protected:
  // Every test starts with all forty items. One that needs fewer calls SiteItems again, before it
  // scans.
  void SetUp() override {
    AnalysisTest::SetUp();
    SiteItems(std::string(kManyCodes).size());
    s().core.School = "Lincoln Middle";
    for (std::size_t c = 1; c <= 16; ++c) s().core.site.ConsequenceTable[c][0] = "Consequence " + std::to_string(c);
  }
  // Takes the first n codes and gives each a line of code plus text, such as "aItem a". The old
  // lines are cleared first because the function runs more than once in some tests, and lines and
  // codes have to match one to one.
  void SiteItems(std::size_t n) {
    SiteTables& site = s().core.site;
    site.DirectCodes = std::string(kManyCodes).substr(0, n);
    site.DirectInfractionLines.clear();
    for (std::size_t i = 0; i < n; ++i)
      site.DirectInfractionLines.push_back(std::string(1, site.DirectCodes[i]) + "Item " + site.DirectCodes[i]);
  }
  // The window opens between 13 and 20 days before today: the tests rely on an entry 13 days old
  // being counted and one 20 days old falling outside it.
  AdminScanOptions Options(bool wholeYear = false) {
    return {"78A", DayCodeOf(25), DayCodeOf(kToday), wholeYear};
  }
  static std::vector<std::string> Texts(const SurfacePage& page) {
    std::vector<std::string> out;
    for (const TextRun& run : page.texts) out.push_back(run.text);
    return out;
  }
};

TEST_F(AdminReportTest, CountsEachAssignmentByItemAndConsequenceAndEachStudentOnce) {
  // Amy brings three assignments and Egan one, which makes the 4. Dunn's two have no cell to go
  // to, as '?' is no item and 'Z' no consequence, but he still counts as a student and as a flyer.
  // Baker, Cole and the deleted record drop out entirely, which leaves 3 students.
  School({{.name = "Adams Amy", .history = {Assign('a', '2', 1), Assign('M', 'A', 2), Assign('a', '2', 3)}},
          {.name = "Baker Bo", .history = {Assign('b', '1', 20)}},   // before the window
          {.name = "Cole Cy", .history = {Assign('c', '1', 1)}, .grade = '#'},
          {.name = "Dunn Di", .history = {Assign('?', '1', 1), Assign('b', 'Z', 2)}},  // item, consequence gone
          {.name = "zzz zzz", .history = {Assign('a', '1', 1)}},  // a deleted record
          {.name = "Egan Ed", .history = {Inf('A', 1), Assign('a', 'I', 4)}}});
  const AdminTally tally = ScanAdminAssignments(s(), Options());
  EXPECT_EQ(tally.students, 3);
  EXPECT_EQ(tally.assignments, 4) << "the two whose item or consequence is gone count for their student only";
  // Index 1 is consequence '2', given to Amy twice; index 7 is 'A' and index 15 is 'I', the last
  // one.
  EXPECT_EQ(tally.consequenceTotals[1], 2);
  EXPECT_EQ(tally.consequenceTotals[7], 1);
  EXPECT_EQ(tally.consequenceTotals[15], 1);
  EXPECT_EQ(tally.byItem[0][1], 2);
  // M comes after the 26 small letters and the twelve capitals A to L, so its index is 38.
  EXPECT_EQ(tally.byItem[38][7], 1) << "item M, past z";
  EXPECT_EQ(tally.itemTotals[0], 3);
  ASSERT_EQ(tally.flyers.size(), 3u);
  EXPECT_EQ(tally.flyers[0].count, 3);
  EXPECT_EQ(RTrim(tally.flyers[0].name), "Adams Amy");
  EXPECT_EQ(RTrim(tally.flyers[1].name), "Dunn Di");
  EXPECT_EQ(RTrim(tally.flyers[2].name), "Egan Ed");
  // The from day moves only in a whole-year scan, so it stays unset here.
  EXPECT_FALSE(tally.movedFromCode);
}

TEST_F(AdminReportTest, SixtyTwoItemsAllHaveTheirRowsAndTheLastCounts) {
  // The forty codes plus O to Z and the ten digits make 62, with '9' at index 61. Both assignments
  // go to that last item, so a table too short for it would lose them.
  const std::string codes = std::string(kManyCodes) + "OPQRSTUVWXYZ0123456789";
  ASSERT_EQ(codes.size(), 62u);
  s().core.site.DirectCodes = codes;
  s().core.site.DirectInfractionLines.clear();
  for (char c : codes) s().core.site.DirectInfractionLines.push_back(std::string(1, c) + "Item " + c);
  School({{.name = "Adams Amy", .history = {Assign('9', '7', 1), Assign('9', 'I', 2)}}});
  const AdminTally tally = ScanAdminAssignments(s(), Options());
  ASSERT_EQ(tally.byItem.size(), 62u);
  EXPECT_EQ(tally.itemTotals[61], 2);
  EXPECT_EQ(tally.byItem[61][6], 1);
  EXPECT_EQ(tally.byItem[61][15], 1);
  EXPECT_EQ(SortedItemRows(tally).front().text, "Item 9");
}

TEST_F(AdminReportTest, AChainInExtendIsCountedAndARecordNewerThanTheLastEntryIsPassedOver) {
  // Twenty-one entries and the link "EXTE0002" fill the 22 places of the student's own record, and
  // the link sends the scan to record 2 of the extension file. The last entry read is 10 days old.
  // Record 2 begins with one 5 days old, which is newer, so its b is not counted, but its link
  // still leads to record 3, where both a entries are.
  std::vector<std::string> history(21, Inf('A', 10));
  history.push_back("EXTE0002");
  School({{.name = "Adams Amy", .history = history}});
  Extension(2, {Assign('b', '3', 5), "EXTE0003"});  // newer than the last entry read: passed over by its link
  Extension(3, {Assign('a', '3', 12), Assign('a', '4', 13)});
  const AdminTally tally = ScanAdminAssignments(s(), Options());
  EXPECT_EQ(tally.itemTotals[0], 2);
  EXPECT_EQ(tally.itemTotals[1], 0);
}

TEST_F(AdminReportTest, TheScanLeavesTheCurrentRecordAsItWas) {
  School({{.name = "Adams Amy", .history = {Assign('a', '2', 1)}}, {.name = "Baker Bo"}});
  // The second student is made current because the scan has to read past both records; if it
  // worked in CurrentRecord itself, the number or the name would no longer match.
  s().core.CurrentRecord = OnFile(2);
  s().core.CurrentRecordNo = 2;
  ScanAdminAssignments(s(), Options());
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(s().core.CurrentRecord.NameTrimmed(), "Baker Bo");
}

TEST_F(AdminReportTest, AWholeYearScanMovesTheFromDayToTheOldestEntryMetAndCountsIt) {
  // The oldest entry is an infraction, and it still sets the from day to 30 days back. The
  // assignment 20 days old, outside the given window, is then counted as well, so the whole year
  // has 2 where the plain window has 1.
  School({{.name = "Adams Amy", .history = {Assign('a', '2', 1), Inf('A', 30), Assign('b', '1', 20)}}});
  const AdminTally year = ScanAdminAssignments(s(), Options(true));
  EXPECT_EQ(year.assignments, 2);
  ASSERT_TRUE(year.movedFromCode);
  EXPECT_EQ(*year.movedFromCode, Ago(30));
  EXPECT_EQ(ScanAdminAssignments(s(), Options(false)).assignments, 1);
}

TEST_F(AdminReportTest, ItemsStandMostGivenFirstThenByTextWithTheUnusedLastAndTextlessLinesLeftOut) {
  SiteItems(4);
  // The line "d" has a code but no text and gets no row, which leaves three. The item c leads with
  // two assignments; a and b have one each, so their texts decide and Apple comes before zebra,
  // although a has the lower index.
  s().core.site.DirectInfractionLines = {"a  zebra", "bApple", "cmango", "d"};
  School({{.name = "Adams Amy", .history = {Assign('c', '1', 1), Assign('a', '1', 2), Assign('b', '1', 3)}},
          {.name = "Baker Bo", .history = {Assign('c', '1', 1)}}});
  const std::vector<AdminItemRow> rows = SortedItemRows(ScanAdminAssignments(s(), Options()));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "mango");
  EXPECT_EQ(rows[0].count, 2);
  EXPECT_EQ(rows[1].text, "Apple");
  EXPECT_EQ(rows[2].text, "zebra") << "leading blanks cut";
  // No student here is in grade 8, so nothing is counted, yet the rows are still listed, each with
  // 0.
  AdminTally none = ScanAdminAssignments(s(), {"8", DayCodeOf(25), DayCodeOf(kToday), false});
  EXPECT_EQ(none.students, 0);
  for (const AdminItemRow& row : SortedItemRows(none)) EXPECT_EQ(row.count, 0);
}

TEST_F(AdminReportTest, CaptionAndPeriodTextNameTheWindowAndTheGrades) {
  s().core.kvt.GradeCodes = "78A";
  // A whole-year caption names the school and ignores the dates and grades. A dated one lists the
  // grades, with "grade" or "grades" according to their number.
  EXPECT_EQ(AdminCaptionOf(s(), true, "", "", "78A"), "Direct Assignments - Lincoln Middle");
  const std::string dated = AdminCaptionOf(s(), false, "09-01-21", "09-15-21", "78");
  EXPECT_EQ(dated, "Direct Assignments - from: 09-01-21 to: 09-15-21 -  7th 8th grades");
  EXPECT_EQ(AdminCaptionOf(s(), false, "09-01-21", "09-15-21", "7"),
            "Direct Assignments - from: 09-01-21 to: 09-15-21 -  7th grade");
  // The period is taken out of the caption from "from:" on. A caption without it, as for the whole
  // year, gives the printing date instead.
  EXPECT_EQ(PeriodTextOf(dated, "09-15-21"), "from: 09-01-21 to: 09-15-21 -  7th 8th grades");
  EXPECT_EQ(PeriodTextOf("Direct Assignments - Lincoln Middle", "09-15-21"), "Printed on 09-15-21");
}

TEST_F(AdminReportTest, DetailedLinesFitTheirFieldsAndMarkEmptyCells) {
  // The field is 30 characters wide and set to the right: five letters get 25 blanks. At 31
  // characters the text is cut to 27 and three dots, which makes 30 again. FitToLength removes the
  // outer blanks before it measures, so "  Detention  " needs no cut.
  EXPECT_EQ(ItemField("Fight"), std::string(25, ' ') + "Fight");
  EXPECT_EQ(ItemField("Hit"), std::string(27, ' ') + "Hit");
  EXPECT_EQ(ItemField(std::string(30, 'x')), std::string(30, 'x'));
  EXPECT_EQ(ItemField(std::string(31, 'x')), std::string(27, 'x') + "...");
  EXPECT_EQ(FitToLength("  " + std::string(40, 't'), 32), std::string(29, 't') + "...");
  EXPECT_EQ(FitToLength("  Detention  ", 32), "Detention");
  EXPECT_EQ(DetailedHeadLine(), "                  Consequence:    *    1    2    3    4    5    6    7    A    B    C    D"
                                "    E    F    G    H    I");
  School({{.name = "Adams Amy", .history = {Assign('a', '3', 1), Assign('a', '3', 2)}}});
  const AdminTally tally = ScanAdminAssignments(s(), Options());
  const std::string line = DetailedItemLine(tally, SortedItemRows(tally).front());
  // After the 30 characters of the item come columns of five: '*' at 30, '1' at 35, '2' at 40, '3'
  // at 45 and '4' at 50. An empty cell in an item line is a dot, while the totals line prints 0.
  EXPECT_EQ(line.substr(30, 15), "    2    .    .");
  EXPECT_EQ(line.substr(45, 10), "    2    .") << "counted under 3, none under 4";
  EXPECT_EQ(DetailedTotalsLine(tally).substr(0, 50), "                       totals:    2    0    0    2");
}

TEST_F(AdminReportTest, TheDetailedReportPrintsLandscapeAndALongTableGoesOnWithItsHeadingAndFooters) {
  s().core.kvt.GradeCodes = "7";
  // Each of the forty items is given once, so the table has forty used rows. A record takes 22
  // entries, so the first student gets the first 22 codes and the second student the other 18.
  std::vector<std::string> history;
  for (const char c : std::string(kManyCodes)) history.push_back(Assign(c, '1', 1));
  history.resize(22);
  std::vector<Kid> kids = {{.name = "Adams Amy", .history = history}};
  std::vector<std::string> more;
  for (const char c : std::string(kManyCodes).substr(22)) more.push_back(Assign(c, '2', 1));
  kids.push_back({.name = "Baker Bo", .history = more});
  School(kids);
  const AdminTally tally = ScanAdminAssignments(s(), {"7", DayCodeOf(25), DayCodeOf(kToday), false});
  ASSERT_EQ(tally.assignments, 40);
  AdminPrintTexts texts;
  texts.school = "Lincoln Middle";
  texts.period = "from: 09-01-21 to: 09-15-21";
  for (std::size_t c = 0; c < 16; ++c) texts.consequences[c] = "  Consequence " + std::to_string(c + 1);
  // The landscape print works with another page bottom in the shared settings. It has to be
  // restored, or the next portrait printout would break its pages in the wrong place.
  const double portraitBottom = s().core.kvt.PageBottom;
  PrintAdminDetailed(s(), tally, texts);
  EXPECT_EQ(s().core.kvt.PageBottom, portraitBottom) << "given back";
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 2u);
  for (const PrintedPage& page : docs[0].pages) {
    EXPECT_EQ(page.settings.orientation, kLandscape);
    const std::vector<std::string> runs = Texts(page.drawing);
    EXPECT_NE(std::find(runs.begin(), runs.end(), "Administrative Direct Assignments"), runs.end());
    EXPECT_NE(std::find(runs.begin(), runs.end(), DetailedHeadLine()), runs.end());
    double lowest = 0;
    for (const TextRun& run : page.drawing.texts) lowest = std::max(lowest, run.y);
    // On a sheet turned on its side the height is the portrait width, so that width is the limit
    // for y.
    EXPECT_LT(lowest, kLetterPrintableWidth) << "nothing below the page";
  }
  const std::string first = DumpPage(docs[0].pages[0].drawing), second = DumpPage(docs[0].pages[1].drawing);
  EXPECT_NE(first.find("|page  1|"), std::string::npos) << first;
  EXPECT_NE(second.find("|page  2|"), std::string::npos);
  EXPECT_NE(second.find("|Consequence Legend:|"), std::string::npos);
  EXPECT_NE(second.find("|* - All consequences (total)|"), std::string::npos) << second;
  EXPECT_NE(second.find("|I - Consequence 16|"), std::string::npos);
  EXPECT_EQ(s().host->printer().Orientation(), kPortrait) << "the printer is turned back";
}

TEST_F(AdminReportTest, TheSummaryPutsThirtyOneItemsInTwoColumnsAndTheConsequencesBesideEachOther) {
  // Thirty items are the most that fit in one column. With 31 the list is split into 16 on the
  // left and 15 on the right, the odd one going left. The printed documents pile up over both
  // rounds, so the last one belongs to the current round.
  for (const std::size_t items : {30u, 31u}) {
    SCOPED_TRACE(items);
    SiteItems(items);
    School({{.name = "Adams Amy", .history = {Assign('a', '1', 1), Assign('b', 'A', 1)}}});
    const AdminTally tally = ScanAdminAssignments(s(), Options());
    AdminPrintTexts texts;
    texts.school = "Lincoln Middle";
    texts.period = "Printed on 09-15-21";
    for (std::size_t c = 0; c < 16; ++c) texts.consequences[c] = "  Consequence " + std::to_string(c + 1);
    PrintAdminSummary(s(), tally, texts);
    const auto& docs = t.host().PrintedDocuments();
    ASSERT_FALSE(docs.empty());
    const SurfacePage& page = docs.back().pages.at(0).drawing;
    std::size_t left = 0, right = 0;
    for (const TextRun& run : page.texts) {
      if (run.text.starts_with("Item ")) (run.x < 4500 ? left : right) += 1;
    }
    EXPECT_EQ(left, items == 30 ? 30u : 16u);
    EXPECT_EQ(right, items == 30 ? 0u : 15u);
    const std::string dump = DumpPage(page);
    EXPECT_NE(dump.find("|2|"), std::string::npos);
    EXPECT_NE(dump.find("| different students received:|"), std::string::npos) << dump;
    EXPECT_NE(dump.find("T 6000,"), std::string::npos) << "the further consequences stand right";
  }
}

TEST_F(AdminReportTest, FrequentFlyerColumnsFollowTheNumberOfStudents) {
  // Up to 40 students stand in one column with a fixed length of 45. From 41 to 90 there are two
  // columns, each half the number rounded up: 41 gives 21. From 91 there are three, so 91 gives
  // 31, and 135 fills them at 45, which stays the limit for longer lists.
  const struct {
    std::size_t students, length;
  } cases[] = {{1, 45}, {40, 45}, {41, 21}, {90, 45}, {91, 31}, {135, 45}, {200, 45}};
  for (const auto& c : cases) EXPECT_EQ(FlyerColumnLength(c.students), c.length) << c.students;
}

TEST_F(AdminReportTest, TwoHundredFlyersTakeTwoPagesOfThreeColumnsNumberedOneAndTwo) {
  AdminTally tally;
  // The tally is filled by hand, with falling counts as a scan would order them. Three columns of
  // 45 take 135 names, Kid1000 to Kid1134, and the other 65 go on to the second page.
  for (int i = 0; i < 200; ++i) tally.flyers.push_back({200 - i, "Kid" + std::to_string(1000 + i) + " Ann", 0});
  AdminPrintTexts texts;
  texts.period = "from: 09-01-21 to: 09-15-21";
  s().core.kvt.PageBottom = 20000;  // room for 45 lines at the slip size
  PrintFrequentFlyers(s(), tally, texts);
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 2u);
  const std::string first = DumpPage(docs[0].pages[0].drawing), second = DumpPage(docs[0].pages[1].drawing);
  EXPECT_NE(first.find("|page  1|"), std::string::npos);
  EXPECT_NE(second.find("|page  2|"), std::string::npos);
  EXPECT_NE(second.find("|Continued from previous page|"), std::string::npos);
  EXPECT_NE(first.find("|Kid1000, Ann|"), std::string::npos);
  EXPECT_NE(first.find("|Kid1134, Ann|"), std::string::npos) << "135 on the first page";
  EXPECT_EQ(first.find("|Kid1135, Ann|"), std::string::npos);
  EXPECT_NE(second.find("|Kid1135, Ann|"), std::string::npos);
}

TEST_F(AdminReportTest, AShortFlyerListHasOneFooterWithoutANumberAndNeverRunsIntoIt) {
  AdminTally tally;
  // Forty-five names are past the limit for one column, so they print in two. PageBottom keeps the
  // fixture's value here, and each name has to start more than 64 units above it to stay clear of
  // the footer.
  for (int i = 0; i < 45; ++i) tally.flyers.push_back({3, "Kid" + std::to_string(1000 + i) + " Ann", 0});
  AdminPrintTexts texts;
  texts.period = "Printed on 09-15-21";
  PrintFrequentFlyers(s(), tally, texts);
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  for (const PrintedPage& page : docs[0].pages) {
    const std::string dump = DumpPage(page.drawing);
    EXPECT_EQ(dump.find("|page "), std::string::npos) << "one page: " << docs[0].pages.size();
    for (const TextRun& run : page.drawing.texts)
      if (run.text.starts_with("Kid")) {
        EXPECT_LT(run.y, s().core.kvt.PageBottom - 64) << run.text;
      }
  }
}

}  // namespace
}  // namespace kvt::test
