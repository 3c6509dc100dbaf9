// The rank list printed and exported: the rows and their numbering, the
// CSV fields (a negative total stays a number, a name that would run as a
// formula is made safe), pages of a long list, and which lines Print List
// reads from each view.

#include <gtest/gtest.h>

#include "analysis/RankReport.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Feeds finished rank lines to the export, the print and the choice of source. None of the cases
// needs a school, because the printouts take text lines and not records.
class RankReportTest : public AnalysisTest {};

TEST_F(RankReportTest, ExportedRowsSplitTotalAndNamesByRfc4180) {
  const RankReportTexts texts = RankReportTextsOf(false, "09-01-21", "09-15-21");
  // A line splits at its first comma and blank, so Dyke Ann stays together as the first name and
  // Cher gets no second field. A quote inside a name is doubled and the field is put in quotes.
  // The title and =Hyper get an apostrophe in front because they begin with an equals sign; -1
  // begins with a minus and is left a number.
  EXPECT_EQ(RankCsvLines(texts, {"  12 Doe, John", "  -1 Cher", "   3 =Hyper, Link", "   0 O\"Neil, Pat", "   5 Van, Dyke Ann"},
                         CsvFormulas::Guarded),
            (Lines{",,,'=== Total Demerits ===", ",,,Rank Order of Students by Demerits From: 09-01-21 To: 09-15-21", "",
                   " 1,12,Doe,John", " 2,-1,Cher", " 3,3,'=Hyper,Link", " 4,0,\"O\"\"Neil\",Pat", " 5,5,Van,Dyke Ann"}));
  // The first argument switches both title and heading to the Bravo wording; the dates are taken
  // over as text, so any string will do.
  const RankReportTexts bravo = RankReportTextsOf(true, "a", "b");
  EXPECT_EQ(bravo.title, "=== Total Bravo Points ===");
  EXPECT_EQ(bravo.heading, "Rank Order of Students by Bravo Points From: a To: b");
}

TEST_F(RankReportTest, TheFileIsWrittenWholeWithCrLfAndTheUserToldWhere) {
  ASSERT_TRUE(ExportRankList(s(), "rank.csv", RankReportTextsOf(false, "x", "y"), {"  12 Doe, John"}));
  // Compares the whole file, which also proves the blank line after the heading and the line break
  // behind the last row.
  EXPECT_EQ(t.Read("rank.csv"), ",,,'=== Total Demerits ===\r\n,,,Rank Order of Students by Demerits From: x To: y\r\n\r\n"
                                " 1,12,Doe,John\r\n");
  ASSERT_FALSE(notices.empty());
  // The program's name of the file, then its folder as the desktop shows it.
  EXPECT_EQ(notices.back(), "Export Successful|Your file has been stored at:\rrank.csv\r\n(on this computer in the folder " +
                                s().fs.CurrentNative().string() + ")\r\rDouble click it there to launch Excel");
}

TEST_F(RankReportTest, PrintedRowsAreNumberedAndALongListTakesPages) {
  Lines items;
  // Each total is one digit behind three blanks, the four-character field of a rank line. Item 79
  // therefore carries total 9 and prints as row 80.
  for (int k = 0; k < 80; ++k) items.push_back("   " + std::to_string(k % 10) + " Name, N" + std::to_string(k));
  PrintRankList(s(), RankReportTextsOf(false, "09-01-21", "09-15-21"), items);
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_GE(docs[0].pages.size(), 2u);
  const std::string first = DumpPage(docs[0].pages[0].drawing);
  EXPECT_NE(first.find("|=== Total Demerits ===|"), std::string::npos) << first;
  EXPECT_NE(first.find("|Rank Order of Students by Demerits From: 09-01-21 To: 09-15-21|"), std::string::npos);
  EXPECT_NE(first.find("|   1 -    0 Name, N0|"), std::string::npos) << first;
  EXPECT_NE(first.find("courier new"), std::string::npos) << first;
  std::string all;
  // The dumps are joined in page order, so the text begins with the first page. Searching from the
  // length of that page on looks at the later pages alone.
  for (const auto& page : docs[0].pages) all += DumpPage(page.drawing);
  EXPECT_NE(all.find("|  80 -    9 Name, N79|"), std::string::npos);
  EXPECT_EQ(all.find("|=== Total Demerits ===|", first.size()), std::string::npos) << "the title once";
}

TEST_F(RankReportTest, PrintListReadsTheShownViewOrTheLowestOfTheAscendingOne) {
  Lines ascending, shown;
  // The ascending view has 0 to 29, and the shown one 29 down to 25, so the two sources cannot be
  // mistaken for each other.
  for (int k = 0; k < 30; ++k) ascending.push_back(std::to_string(k));
  for (int k = 29; k >= 25; --k) shown.push_back(std::to_string(k));
  EXPECT_EQ(RankReportSource(ascending, shown, false, 5, true), shown);
  // Asking for the ascending view takes five lines from its low end, not the five that are on the
  // screen.
  EXPECT_EQ(RankReportSource(ascending, shown, true, 5, true), (Lines{"0", "1", "2", "3", "4"}));
  // A count above the 30 lines gives all of them, the last argument as false makes the count
  // irrelevant, and a negative count gives an empty list instead of an error.
  EXPECT_EQ(RankReportSource(ascending, shown, true, 50, true).size(), 30u);
  EXPECT_EQ(RankReportSource(ascending, shown, true, 5, false).size(), 30u);
  EXPECT_TRUE(RankReportSource(ascending, shown, true, -2, true).empty());
}

}  // namespace
}  // namespace kvt::test
