// The custom data graph's rows, sort, hidden names and quarter marks; the
// cross-tab's table, headings and comma-separated lines.

#include <gtest/gtest.h>

#include "analysis/custom/BlindFile.h"
#include "analysis/custom/CustomOutput.h"
#include "analysis/custom/CrossTab.h"
#include "analysis/custom/GraphPrint.h"
#include "analysis/custom/GraphRows.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// Checks the custom data graph and the cross-tab on rows built in memory. Column fills one cell
// per row, MakeGraphRows turns such rows into counted values set between blank rows, and
// SortGraph, HideLabels and QuartileMarks then work on that same list. The cross-tab tests share
// CrossRows, whose entries go through MakeCrossTable to become headings, counts and
// comma-separated lines. GraphPrintTest sends a graph through PrintGraph to the test host and
// searches the text dump of the resulting pages. Sorting has to come before quarter marks, because
// the marks follow the running total in row order.
CustomRows Column(int col, const std::vector<std::string>& values) {
  CustomRows rows;
  for (const std::string& v : values) {
    CustomRow r;
    r.cells[static_cast<std::size_t>(col)] = v;
    rows.push_back(r);
  }
  return rows;
}

// Reads through ShownLabel rather than the label field, so a hidden row would give its mask here
// and a weekday its full name.
std::vector<std::string> Labels(const GraphRows& rows) {
  std::vector<std::string> out;
  for (const GraphRow& r : rows) out.push_back(ShownLabel(r));
  return out;
}

// The zero in front of one-digit numbers keeps text order equal to number order up to v99; without
// it "v10" would sort before "v2" and the rows would not come out in the order they were made.
std::vector<std::string> Distinct(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("v" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return v;
}

// Blank rows come in triples, one above the values for two below. One value gets 8 triples, so 1 +
// 24 = 25 rows with the value at index 8; 24 values still get one triple and make 27 rows; from 25
// values on there are none.
TEST(CustomGraph, FewValuesStandBetweenBlankRowsAndManyFillTheTable) {
  struct Case {
    int values;
    std::size_t rows, blanksAbove, blanksBelow;
  };
  for (const Case c : {Case{1, 25, 8, 16}, Case{24, 27, 1, 2}, Case{25, 25, 0, 0}, Case{26, 26, 0, 0}, Case{40, 40, 0, 0}}) {
    SCOPED_TRACE(c.values);
    const GraphRows g = MakeGraphRows(Column(kCustomLocation, Distinct(c.values)), kCustomLocation);
    // Has to stop the test on a wrong size: the loop below subtracts blanksBelow from an unsigned
    // size, which would wrap if the table were too short, and g[blanksAbove] would read past the
    // end.
    ASSERT_EQ(g.size(), c.rows);
    for (std::size_t i = 0; i < g.size(); ++i) {
      const bool blank = i < c.blanksAbove || i >= g.size() - c.blanksBelow;
      EXPECT_EQ(g[i].count.has_value(), !blank) << i;
      EXPECT_EQ(g[i].label.empty(), blank) << i;
    }
    EXPECT_EQ(g[c.blanksAbove].label, "v00");
  }
}

// Staff codes that differ only in case stay separate values but stand next to each other in the
// folded order, so "ab" comes before "SM" although its character codes are higher.
TEST(CustomGraph, ValuesAreCountedExactlyInFoldedOrderWithBarsAgainstAtLeastTwenty) {
  const GraphRows g = MakeGraphRows(Column(kCustomStaff, {"SM", "Sm", "ab", "SM", "ZZZ", " ", "SM", "SM", "SM"}), kCustomStaff);
  GraphRows values;
  // Picks rows by whether they hold a count, not by label, because the value " " would otherwise
  // be taken for a blank row.
  for (const GraphRow& r : g)
    if (r.count) values.push_back(r);
  ASSERT_EQ(values.size(), 5u) << "case counts, and a value that looks like a blank row is still a value";
  EXPECT_EQ(Labels(values), (std::vector<std::string>{" ", "ab", "SM", "Sm", "ZZZ"}));
  EXPECT_EQ(*values[2].count, 5);
  EXPECT_EQ(values[2].barCells, 75) << "297 x 5 / 20 = 74.25: columns 5 to 79";
  // A part column is drawn as a whole one: 297 x 1 / 20 = 14.85 gives 15 cells.
  EXPECT_EQ(values[1].barCells, 15);
  EXPECT_EQ(LastBarColumn(g), 79);
  EXPECT_EQ(BarCells(4, 20), 60) << "297 x 4 / 20 = 59.4: columns 5 to 64";

  // Above twenty the largest count itself becomes the scale: 297 x 40 / 40 = 297 is more than the
  // 295 columns from 5 to 299, so the bar is held at 295. The single value stands at index 8,
  // below its 8 blank rows.
  const GraphRows many = MakeGraphRows(Column(kCustomStaff, std::vector<std::string>(40, "ab")), kCustomStaff);
  EXPECT_EQ(many[8].barCells, 295) << "the largest count fills columns 5 to 299";
  EXPECT_EQ(LastBarColumn(many), kGraphLastCol);
}

TEST(CustomGraph, CountsPastNineThousandNineHundredNinetyNineKeepEveryDigit) {
  // The counts are chosen to tell number order from text order. Cut to four characters they would
  // read 1000 and 9999, and the sort would bring "8" to the front.
  CustomRows rows = Column(kCustomGrade, std::vector<std::string>(10001, "7"));
  const CustomRows eights = Column(kCustomGrade, std::vector<std::string>(9999, "8"));
  rows.insert(rows.end(), eights.begin(), eights.end());
  GraphRows g = MakeGraphRows(rows, kCustomGrade);
  SortGraph(g);
  GraphRows values;
  for (const GraphRow& r : g)
    if (r.count) values.push_back(r);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].label, "7") << "numbers compared, not four-character texts";
  EXPECT_EQ(*values[0].count, 10001);
}

// The short day codes are counted first and shown under their full names, so the two "W" rows
// become one Wednesday with count 2. Text that is no day code keeps its own wording and follows
// Saturday.
TEST(CustomGraph, WeekdaysGoInWeekOrderWithTheirNamesAndOtherTextAfter) {
  const GraphRows g = MakeGraphRows(Column(kCustomDay, {"W", "Su", "Err", "M", "Sa", "W"}), kCustomDay);
  GraphRows values;
  for (const GraphRow& r : g)
    if (r.count) values.push_back(r);
  EXPECT_EQ(Labels(values), (std::vector<std::string>{"Sunday", "Monday", "Wednesday", "Saturday", "Err"}));
  EXPECT_EQ(*values[2].count, 2);
}

TEST(CustomGraph, TheTimeCodeReadsTheTimeTextsInTextOrder) {
  // Only the time text is filled in, not the sort key cell, so the labels can come from nowhere
  // but kCustomTime. In text order "01:15 PM" precedes "09:30 AM", unlike the cross-tab's time
  // columns, which go by the clock.
  CustomRows rows = Column(kCustomTime, {"09:30 AM", "01:15 PM", "n/a", "09:30 AM"});
  const GraphRows g = MakeGraphRows(rows, kGraphTimeCode);
  GraphRows values;
  for (const GraphRow& r : g)
    if (r.count) values.push_back(r);
  EXPECT_EQ(Labels(values), (std::vector<std::string>{"01:15 PM", "09:30 AM", "n/a"}));
  // The graph's codes and the column numbers are two numberings. For time the two functions undo
  // each other, while the row number, day and time key columns each lead to the code of a
  // different choice.
  EXPECT_EQ(GraphColumnRead(kGraphTimeCode), kCustomTime);
  EXPECT_EQ(GraphCodeOfColumn(kCustomTime), kGraphTimeCode);
  EXPECT_EQ(GraphCodeOfColumn(kCustomRowNo), 1);
  EXPECT_EQ(GraphCodeOfColumn(kCustomDay), 2);
  EXPECT_EQ(GraphCodeOfColumn(kCustomTimeKey), kCustomGender);
}

TEST(CustomGraph, SortingPutsTheLargestFirstAndTiesByCharacterCodes) {
  // Al has 3, abe and Zed 2 each, mo 1. The tie goes to Zed because 'Z' (90) is below 'a' (97),
  // the reverse of the folded order the rows had before the sort.
  GraphRows g = MakeGraphRows(Column(kCustomName, {"abe", "Zed", "abe", "Zed", "mo", "Al", "Al", "Al"}), kCustomName);
  const std::size_t above = 7;  // 4 values: 7 triples of blank rows
  SortGraph(g);
  ASSERT_EQ(g.size(), 25u) << "blank rows below: no row added";
  EXPECT_EQ((std::vector<std::string>{g[above].label, g[above + 1].label, g[above + 2].label, g[above + 3].label}),
            (std::vector<std::string>{"Al", "Zed", "abe", "mo"}));
  // The blank rows keep their places around the sorted block: index 6 is the last one above, the
  // values fill 7 to 10, and index 11 is the first one below.
  EXPECT_FALSE(g[above - 1].count);
  EXPECT_FALSE(g[above + 4].count);

  // 27 values leave no room for blank rows, so the sort appends one and the size becomes 28. All
  // counts are 1, which leaves the order to the labels.
  GraphRows full = MakeGraphRows(Column(kCustomName, Distinct(27)), kCustomName);
  SortGraph(full);
  ASSERT_EQ(full.size(), 28u) << "a table without blank rows gets one at its end";
  EXPECT_FALSE(full.back().count);
  EXPECT_EQ(full.front().label, "v00");
}

TEST(CustomGraph, HiddenNamesKeepTheClickedOneAndTheTitleItsHeading) {
  GraphRows g = MakeGraphRows(Column(kCustomName, {"Abel, Ann", "Best, Bo", "Cole, Cy"}), kCustomName);
  const std::size_t best = 9;  // 8 blank rows above
  ASSERT_EQ(g[best].label, "Best, Bo");
  // Hiding sets a flag on each other value's row and leaves its label as it was, so ShownLabel
  // gives the mask while the real name can still be read from the row.
  HideLabels(g, best);
  EXPECT_EQ(ShownLabel(g[best - 1]), "xxxx");
  EXPECT_EQ(ShownLabel(g[best]), "Best, Bo");
  EXPECT_EQ(ShownLabel(g[0]), "") << "a blank row stays blank";
  SortGraph(g);
  for (const GraphRow& r : g)
    if (r.label == "Best, Bo") {
      EXPECT_FALSE(r.hidden) << "a sort moves a hidden name with its row";
    }

  struct Case {
    const char* title;
    const char* blind;
  };
  // "Custom" at the start becomes "Blind" and the closing "Students" gives way to the clicked
  // name, with the filters between them kept. A title that does not have this form is left whole
  // and gets the name after a slash.
  for (const Case c : {Case{"Custom Data Report Graph: Grade 7 / Students", "Blind Data Report Graph: Grade 7 / Best, Bo"},
                       Case{"Custom Data Report Graph: -Gym / Students", "Blind Data Report Graph: -Gym / Best, Bo"},
                       Case{"Custom Data Report Graph: Students", "Blind Data Report Graph: Best, Bo"},
                       Case{"My own title", "My own title / Best, Bo"}}) {
    EXPECT_EQ(BlindTitle(c.title, "Best, Bo"), c.blind);
  }
  // The second row is flagged hidden and is still written with its real name; the blank row
  // becomes an empty line, so the lines match the table row for row.
  EXPECT_EQ(BlindLines("T", {GraphRow{}, GraphRow{"Best, Bo", 1, 15, true}}),
            (std::vector<std::string>{"T", "", "Best, Bo"})) << "the file keeps the real names";
}

TEST(CustomGraph, QuarterMarksFallWhereTheRunningTotalPassesEachStep) {
  // Total 100, step 26: above 26, 52 and 78.
  GraphRows g = {GraphRow{}, GraphRow{"a", 30, 0, false}, GraphRow{"b", 10, 0, false}, GraphRow{"c", 40, 0, false},
                 GraphRow{"d", 10, 0, false}, GraphRow{"e", 10, 0, false}, GraphRow{}};
  // The running totals are 30, 40, 80, 90 and 100. Row 1 passes 26; row 3 passes 52 and takes the
  // ~50% mark; 78 is then tested from row 4, where 90 passes it. Row numbers count the blank row
  // at the top.
  std::vector<QuartileMark> marks = QuartileMarks(g);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].row, 1u);
  EXPECT_STREQ(marks[0].text, "~25%");
  EXPECT_EQ(marks[1].row, 3u) << "80 passes 52 and 78 at once: one mark";
  EXPECT_EQ(marks[2].row, 4u) << "the next step is tested from the next row";
  EXPECT_STREQ(marks[2].text, "~75%");
  // A table with no counts has no total to divide and gives no marks.
  EXPECT_TRUE(QuartileMarks({GraphRow{}}).empty());
}

TEST(CustomGraph, TheTitleSplitsIntoHeadingAndFiltersUnlessTyped) {
  using Parts = std::pair<std::string, std::string>;
  // The flag says whether the title was typed by the user. Only a title that was not typed is
  // split at its colon; without a colon the whole text is the heading and the filter part is
  // empty.
  EXPECT_EQ(GraphTitleParts("Custom Data Report Graph: Gym / Students", false), (Parts{"Custom Data Report Graph", "Gym / Students"}));
  EXPECT_EQ(GraphTitleParts("Custom Data Report Graph: Gym", true), (Parts{"Custom Data Report Graph: Gym", ""}));
  EXPECT_EQ(GraphTitleParts("Blind title", false), (Parts{"Blind title", ""}));
  // Only the last colon group is cut, so a trailing AM or PM survives and a 24-hour time simply
  // ends after the minutes.
  EXPECT_EQ(WithoutSeconds("9/14/2026 3:09:39 PM"), "9/14/2026 3:09 PM");
  EXPECT_EQ(WithoutSeconds("14/09/2026 15:09:39"), "14/09/2026 15:09");
}

// Four entries with repeats in every field, so that distinct values and counts differ. "=Best,
// \"Bo\"" holds a leading equals sign, a comma and quotes for the file test, and "n/a" is a time
// that is no clock time.
CustomRows CrossRows() {
  const auto row = [](std::string name, std::string item, std::string time, std::string date) {
    CustomRow r;
    r.cells[kCustomName] = std::move(name);
    r.cells[kCustomItem] = std::move(item);
    // The time is copied, not moved as the other fields are, because the next line still needs it
    // to work out the sort key.
    r.cells[kCustomTime] = time;
    r.cells[kCustomTimeKey] = TimeSortKey(time);
    r.cells[kCustomDate] = std::move(date);
    return r;
  };
  return {row("Abel, Ann", "F Fighting/Physical aggression", "09:30 AM", "09-12"),
          row("Abel, Ann", "T Tardy", "01:15 PM", "01-05"),
          row("=Best, \"Bo\"", "T Tardy", "n/a", "09-12"),
          row("Abel, Ann", "T Tardy", "09:30 AM", "09-13")};
}

TEST(CrossTab, RowsAndColumnsAreTheDistinctValuesAndEveryCellACount) {
  // The two numbers choose the row field and the column field: 0 is the name, 1 the date, 3 the
  // infraction and 4 the time. The counts add up to the 4 entries, with a 0 where a pair never
  // occurs.
  const CrossTable byTime = MakeCrossTable(CrossRows(), 4, 3);  // rows Time, columns Infraction
  EXPECT_EQ(byTime.rowValues, (std::vector<std::string>{"01:15 PM", "09:30 AM", "n/a"}));
  EXPECT_EQ(byTime.columnHeadings, (std::vector<std::string>{"F-F/PA", "T-T"}));
  EXPECT_EQ(byTime.counts, (std::vector<std::vector<long>>{{0, 1}, {1, 1}, {0, 1}}));

  // As columns the times go by their sort keys, so 09:30 AM comes before 01:15 PM; as rows, above,
  // they went by text. The headings also have two blanks before AM and PM.
  const CrossTable timeColumns = MakeCrossTable(CrossRows(), 0, 4);  // columns Time, in time order
  EXPECT_EQ(timeColumns.columnHeadings, (std::vector<std::string>{"09:30  AM", "01:15  PM", "n/a"}));
  const CrossTable dates = MakeCrossTable(CrossRows(), 0, 1);
  EXPECT_EQ(dates.columnHeadings, (std::vector<std::string>{"01-05", "09-12", "09-13"}));
  EXPECT_EQ(dates.rowValues, (std::vector<std::string>{"=Best, \"Bo\"", "Abel, Ann"}));
}

TEST(CrossTab, InfractionHeadingsAreTheCodeAndEachWordsFirstLetter) {
  struct Case {
    const char* text;
    const char* heading;
  };
  // The first word is the code, followed by a dash and the capital first letter of each later
  // word. Blanks are dropped while slashes and dashes stay, so "D Dress code - hats" gives D-DC-H.
  // A code with no text after it gets no dash.
  for (const Case c : {Case{"F Fighting/Physical aggression", "F-F/PA"}, Case{"T Tardy", "T-T"},
                       Case{"D Dress code - hats", "D-DC-H"}, Case{"X", "X"}, Case{"", ""},
                       Case{" B  leading blank", "B-LB"}}) {
    EXPECT_EQ(InfractionHeading(c.text), c.heading) << c.text;
  }
  // A time key carries two letters ahead of the clock text, which the heading drops. "ZZZZ" stands
  // for a missing time, and text that is not a key passes through unchanged.
  EXPECT_EQ(TimeKeyHeading("MM12:10 "), "12:10  PM");
  EXPECT_EQ(TimeKeyHeading("ZZZZ"), "n/a");
  EXPECT_EQ(TimeKeyHeading("Lunch"), "Lunch");
}

TEST(CrossTab, TheFileQuotesEveryCellDoublesQuotesAndDisarmsFormulas) {
  // Spreadsheet programs take a cell that begins with an equals sign as a formula, so an
  // apostrophe goes in front of it. Quotes inside a cell are doubled, counts are quoted like text,
  // and the corner above the row names is an empty quoted cell.
  const std::vector<std::string> lines = CrossTableCsvLines(MakeCrossTable(CrossRows(), 0, 3), CsvFormulas::Guarded);
  EXPECT_EQ(lines, (std::vector<std::string>{"\"\",\"F-F/PA\",\"T-T\"", "\"'=Best, \"\"Bo\"\"\",\"0\",\"1\"",
                                             "\"Abel, Ann\",\"1\",\"2\""}));
}

class GraphPrintTest : public AnalysisTest {
 protected:
  std::vector<std::string> Pages(const GraphPrintout& g) {
    // The host keeps the documents of earlier calls, and one test may print twice, so the new
    // document is recognised by the count growing by one.
    const std::size_t before = t.host().PrintedDocuments().size();
    // These are EXPECT checks because the ASSERT forms return without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(PrintGraph(s(), g));
    std::vector<std::string> out;
    const auto& docs = t.host().PrintedDocuments();
    EXPECT_EQ(docs.size(), before + 1) << "one document";
    for (const auto& page : docs.back().pages) out.push_back(DumpPage(page.drawing));
    return out;
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(GraphPrintTest, ASortedGraphMarksItsQuartersAndAnUnsortedOneDoesNot) {
  s().core.School = "Lincoln Middle";
  GraphPrintout g;
  g.rows = MakeGraphRows(Column(kCustomLocation, {"Gym", "Gym", "Gym", "Hall", "Hall", "Bus", "Lab", "Lab"}), kCustomLocation);
  g.title = "Custom Data Report Graph: Grade 7 / Location";
  const std::vector<std::string> plain = Pages(g);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].find("~25%"), std::string::npos);
  // The rows are sorted and the flag set together: the flag lets the quarter marks be printed, and
  // their places only make sense with the largest counts first.
  SortGraph(g.rows);
  g.sorted = true;
  g.colour = 0;
  const std::vector<std::string> sorted = Pages(g);
  ASSERT_EQ(sorted.size(), 1u);
  const std::string& page = sorted[0];
  // Total 8, step 3: the running total 3, 5 (above 3), 7 (above 6), 8 (not above 9).
  for (const char* text : {"Lucida Console 12 |Custom Data Report Graph|", "Lucida Console 9 |Grade 7 / Location|",
                           "|~25%|", "|~50%|", "|Total:|", "|8|", "|Lincoln Middle|", "filled #D32348", "filled #F34368"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
  }
  EXPECT_EQ(page.find("~75%"), std::string::npos) << page;
  EXPECT_EQ(page.find("page "), std::string::npos) << "one page: no number";
  // Offsets in the dump serve as the order on the page. Gym 3, Hall 2, Lab 2 and Bus 1 put ~25%
  // before Hall, where the total reaches 5, and ~50% before Lab, where it reaches 7.
  const std::size_t gym = page.find("|Gym|"), hall = page.find("|Hall|"), lab = page.find("|Lab|"), bus = page.find("|Bus|");
  EXPECT_TRUE(gym < hall && hall < lab && lab < bus) << "largest first:\n" << page;
  EXPECT_EQ(Count(page, "filled"), 12u) << "three boxes a bar";
  const std::size_t quarter = page.find("|~25%|"), half = page.find("|~50%|");
  EXPECT_TRUE(gym < quarter && quarter < hall && hall < half && half < lab) << "each mark just above its row:\n" << page;
}

// A school kept in a year of its own: its printouts name the school's day,
// as every other printout of the run does, at the clock's time.
TEST_F(GraphPrintTest, TheGraphAndTheCustomReportAreDatedWithTheSchoolsDay) {
  // The year is taken from the start-up date and the month, day and time from the clock. The graph
  // writes the hour without a leading zero, the custom report with one.
  s().core.StartUpDate = "8/8/2021";
  t.clock().Set({{2026, 12, 17}, 15, 9, 39});
  GraphPrintout g;
  g.rows = {GraphRow{"a", 1, 0, false}};
  g.title = "Custom Data Report Graph: Students";
  const std::string graph = Pages(g).at(0);
  EXPECT_NE(graph.find("12/17/2021 3:09 PM"), std::string::npos) << graph;
  ASSERT_TRUE(PrintCustomReport(s(), {}));
  const std::string report = DumpPage(t.host().PrintedDocuments().back().pages.at(0).drawing);
  EXPECT_NE(report.find("12/17/2021 03:09 PM"), std::string::npos) << report;
  for (const std::string& page : {graph, report}) EXPECT_EQ(page.find("2026"), std::string::npos) << page;
}

TEST_F(GraphPrintTest, BarsAreSizedToTheLargestCountSoNoneLeavesTheBarArea) {
  GraphPrintout g;
  // The stored bar cells are 0, so the printed lengths can only come from the counts.
  g.rows = {GraphRow{"a", 100, 0, false}, GraphRow{"b", 50, 0, false}};
  g.title = "Custom Data Report Graph: Students";
  const std::string page = Pages(g).at(0);
  const double room = s().host->printer().ScaleWidth() - 2000;
  std::vector<double> ends;
  for (std::size_t at = page.find("\nB "); at != std::string::npos; at = page.find("\nB ", at + 1))
    ends.push_back(std::stod(page.substr(page.find('-', at) + 1)));
  ASSERT_EQ(ends.size(), 6u) << page;
  for (const double end : ends) EXPECT_LE(end, room) << page;
  // Three boxes a bar make entry 0 the first box of "a" and entry 3 the first box of "b". With
  // counts of 100 and 50 the second must be half as long, within one unit for rounding.
  const double start = std::stod(page.substr(page.find("\nB ") + 3));
  EXPECT_NEAR(ends[3] - start, (ends[0] - start) / 2, 1) << "each bar as long as its count";
}

TEST_F(GraphPrintTest, ALongGraphGoesOnWithItsHeadingAndNumbersEveryPage) {
  std::vector<std::string> names;
  // Numbering from 100 keeps three digits, so text order is number order and the overlong Student
  // 105 lands on the first page.
  for (int i = 0; i < 90; ++i) names.push_back("Student " + std::to_string(100 + i) + std::string(i == 5 ? 80 : 0, 'w'));
  GraphPrintout g;
  g.rows = MakeGraphRows(Column(kCustomName, names), kCustomName);
  g.title = "Custom Data Report Graph: Students";
  const std::vector<std::string> pages = Pages(g);
  ASSERT_GE(pages.size(), 2u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(pages[i].find("|Custom Data Report Graph|"), std::string::npos);
    EXPECT_NE(pages[i].find("|page " + std::to_string(i + 1) + "|"), std::string::npos) << pages[i];
    // Compares two truths: the continuation note stands on a page exactly when another page
    // follows it.
    EXPECT_EQ(pages[i].find("|continued...|") != std::string::npos, i + 1 < pages.size());
  }
  EXPECT_NE(pages.back().find("|90|"), std::string::npos) << "the total on the last page";
  EXPECT_NE(pages[0].find("|Student 105www"), std::string::npos);
  EXPECT_NE(pages[0].find("...|"), std::string::npos) << "a label wider than its column is cut";
  for (const std::string& page : pages) {
    // Every bar ends inside the page's bar area.
    for (std::size_t at = page.find("\nB "); at != std::string::npos; at = page.find("\nB ", at + 1)) {
      const std::size_t dash = page.find('-', at);
      EXPECT_LE(std::stod(page.substr(dash + 1)), s().host->printer().ScaleWidth() - 2000);
    }
  }
}

}  // namespace
}  // namespace kvt::test
