// The event lists on paper: the staff columns (short lists, the seven
// columns, a second page), the grade and range lines, and a page of both
// lists as printed.

#include <gtest/gtest.h>

#include "analysis/events/EventListPrint.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// Layout and printing are tested apart here. The column functions and the grade and range lines
// are plain calls with fixed answers, while the two print tests hand ready-made lines to
// PrintEventLists, take the document the host recorded and search the text dump of its pages.
// Since the lines are built by hand, no student is on file and no scan runs.
class EventListPrintTest : public AnalysisTest {};

// Makes n lines with codes s1 to sn, numbers from 1 and counts falling from n to 1. The leading
// count field stays 0 and the real count goes into the text alone, so a page showing "| 400 s1|"
// proves that the printer used the text.
std::vector<TallyLine> Staff(std::size_t n) {
  std::vector<TallyLine> lines;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string code = "s" + std::to_string(i + 1);
    lines.push_back({0, code, i + 1, TallyLineText(static_cast<long>(n - i), code)});
  }
  return lines;
}

TEST_F(EventListPrintTest, StaffColumnsHoldAtLeastOneLineAndNeverPassSevenColumns) {
  const struct {
    std::size_t lines, rowsPerPage, length, columnsOnFirstPage, pages;
  } cases[] = {
      {1, 40, 1, 1, 1}, {4, 40, 1, 4, 1}, {5, 40, 1, 5, 1},   {8, 40, 2, 4, 1},
      {23, 40, 4, 6, 1}, {36, 40, 7, 6, 1}, {300, 40, 40, 7, 2}, {0, 40, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(StaffColumnLength(c.lines, c.rowsPerPage), c.length);
    const std::vector<ColumnPlace> places = StaffColumnPlaces(c.lines, c.rowsPerPage);
    // One place per line, or the loop below would judge an incomplete layout.
    ASSERT_EQ(places.size(), c.lines);
    std::size_t columns = 0, pages = 0;
    for (const ColumnPlace& place : places) {
      EXPECT_LT(place.column, kStaffColumns);
      EXPECT_LT(place.row, c.length);
      // Columns are measured on the first page alone, since a later page may be less full. Taking
      // the maximum also works whatever order the places come in, and leaves 0 for an empty list.
      if (place.page == 0) columns = std::max(columns, place.column + 1);
      pages = std::max(pages, place.page + 1);
    }
    EXPECT_EQ(columns, c.columnsOnFirstPage);
    EXPECT_EQ(pages, c.pages);
  }
  // 23 codes: six columns of four, the last holding three.
  const std::vector<ColumnPlace> p23 = StaffColumnPlaces(23, 40);
  // Indexes count from 0: 20 / 4 puts entry 20 at the top of column 5, and entry 22 is two rows
  // below it.
  EXPECT_EQ(p23[20].column, 5u);
  EXPECT_EQ(p23[22].row, 2u);
}

TEST_F(EventListPrintTest, GradeAndRangeLinesNameWhatWasCounted) {
  EXPECT_EQ(GradeLineOf(s(), "678", false), "6th, 7th and 8th grades");
  EXPECT_EQ(GradeLineOf(s(), "78", false), "7th and 8th grades");
  EXPECT_EQ(GradeLineOf(s(), "7", false), "7th grade");
  EXPECT_EQ(GradeLineOf(s(), "K", false), "Kindergarten");
  // With the flag set the grade codes no longer matter: "78A" would otherwise be spelled out as
  // grades.
  EXPECT_EQ(GradeLineOf(s(), "78A", true), "Whole School");
  // "a" and "b" stand where the chosen dates go; from the beginning of school they must not show
  // up in the line.
  EXPECT_EQ(RangeLineOf(true, "09-15-21", "a", "b"), "From beginning of school to 09-15-21");
  EXPECT_EQ(RangeLineOf(false, "09-15-21", "09-01-21", "09-15-21"), "From 09-01-21 to 09-15-21");
}

TEST_F(EventListPrintTest, BothListsPrintTheColumnsThenTheItemsAndTheTotal) {
  const std::vector<TallyLine> items = {{12, "Fighting", 2, TallyLineText(12, "Fighting")},
                                        {3, "Tardy", 3, TallyLineText(3, "Tardy")}};
  const EventPrintTexts texts{"Infractions for All Staff", "From 09-01-21 to 09-15-21", "7th grade", " 15 entries"};
  PrintEventLists(s(), texts, Staff(6), items);
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 1u);
  const std::string page = DumpPage(docs[0].pages[0].drawing);
  // In the dump a text follows its position and font between bars, so a search with both bars
  // matches the whole text and not a part of it.
  EXPECT_NE(page.find("T 0,720 times new roman 14 B |Infractions for All Staff|"), std::string::npos) << page;
  EXPECT_NE(page.find("|Report printed " + s().core.dt + "|"), std::string::npos);
  EXPECT_NE(page.find("|From 09-01-21 to 09-15-21|"), std::string::npos);
  // Six lines: one a column, the sixth at 8500.
  EXPECT_NE(page.find("T 1000,"), std::string::npos);
  // Columns are 1500 apart: 1000 + 5 * 1500 = 8500. A seventh would stand at 10000, which six
  // lines must not reach. The comma in each search keeps "T 1000," from matching "T 10000,".
  EXPECT_NE(page.find("T 8500,"), std::string::npos);
  EXPECT_EQ(page.find("T 10000,"), std::string::npos);
  EXPECT_NE(page.find("T 1200,"), std::string::npos);
  // An item's count is printed as a text of its own, padded to four places, apart from its name.
  EXPECT_NE(page.find("|  12|"), std::string::npos);
  EXPECT_NE(page.find("T 2000,"), std::string::npos);
  EXPECT_NE(page.find("|Fighting|"), std::string::npos);
  // The caller supplies " 15 entries" alone; the printer adds the remark in brackets.
  EXPECT_NE(page.find("| 15 entries (number of events, actual number of items checked on slips may be greater.)|"),
            std::string::npos);
  EXPECT_NE(page.find("|page  1|"), std::string::npos);
}

TEST_F(EventListPrintTest, ALongStaffListGoesOnToAPageWithTheHeadingAgain) {
  PrintEventLists(s(), {"Home Contacts for All Staff", "r", "g", " 0 entries"}, Staff(400), {});
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  // At least two, not an exact number, because the rows a printed page holds are not fixed by this
  // test.
  ASSERT_GE(docs[0].pages.size(), 2u);
  std::string all;
  for (const auto& page : docs[0].pages) {
    const std::string dump = DumpPage(page.drawing);
    EXPECT_NE(dump.find("|Home Contacts for All Staff|"), std::string::npos);
    all += dump;
  }
  // The first and the last code are looked for across all pages together, so neither end of the
  // list may get lost at a page break.
  for (const char* code : {"| 400 s1|", "|   1 s400|"}) EXPECT_NE(all.find(code), std::string::npos) << code;
}

}  // namespace
}  // namespace kvt::test
