// The ethnicity and disproportionality table: the count over the student
// file (who is left out, the level each counts on, a group student in two
// groups, the standing stored), the two views with their marks at and past
// 5 and 10 points, the order of equal counts, the CSV lines and the printed
// table.

#include <gtest/gtest.h>

#include "analysis/ethnic/EthnicPrint.h"
#include "analysis/ethnic/EthnicTable.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// n infractions worth 6 demerits each: 1 is level Two, 2 Three, 3 Four.
std::vector<std::string> Heavy(int n) { return std::vector<std::string>(static_cast<std::size_t>(n), Inf('F', 1)); }

// Builds a count by hand, without a student file. Block 0 is the whole school and blocks 1 to 4
// are the levels; each total is the sum of its block, so it can't disagree with the counts.
EthnicCount Count(std::vector<std::string> codes, std::array<std::vector<long>, kEthnicBlocks> counts) {
  EthnicCount c;
  c.codes = std::move(codes);
  c.counts = std::move(counts);
  for (std::size_t b = 0; b < kEthnicBlocks; ++b)
    for (long n : c.counts[b]) c.totals[b] += n;
  return c;
}

// 100 counted students, 20 of them X; level One holds 10, 4 of them X.
EthnicCount HundredStudents() { return Count({"X ", "Y "}, {{{20, 80}, {4, 6}, {16, 74}, {0, 0}, {0, 0}}}); }

class EthnicTableTest : public AnalysisTest {
 protected:
  // Writes a record straight into the file under number n. The student count is raised to the
  // highest number written, so a scan reaches every record whatever the order of the calls.
  void Student(std::uint32_t n, const std::string& name, const std::string& ethnic, const std::vector<std::string>& history = {},
               const std::string& flags = "??????") {
    StudentRecord r = RecordBuilder().Name(name).StudentID("S" + std::to_string(n)).Flags(flags).History(history).Build();
    r.SetEthnicCode(ethnic);
    s().core.studentFile.Write(n, r.Bytes());
    s().core.StudentCount = std::max(s().core.StudentCount, n);
  }
};

TEST_F(EthnicTableTest, CodesComeFromEveryRecordOrFromTheGroupLinesInListOrder) {
  // W is held twice but listed once, and the lower-case h stands between B and W because the order
  // ignores case.
  Student(1, "Adams Amy", "W ");
  Student(2, "Baker Bo", "h ");
  Student(3, "Cole Cy", "B ", {}, "W?????");
  Student(4, "Dunn Di", "W ");
  EXPECT_EQ(EthnicCodesOf(s()), (std::vector<std::string>{"B ", "h ", "W "})) << "a withdrawn student's code has its rows";
  // The first line holds a number and not a group, and empty lines are skipped. The flags for
  // unknown, withdrawn and off track are no groups either. What is left is sorted without regard
  // to case, so a comes before F.
  EXPECT_EQ(GroupCodesOf({" 6", "F-Football", "?-Unknown", "W-Withdrawn", "", "!-Band", "O-Off track", "a-Art"}),
            (std::vector<std::string>{"!", "a", "F"}));
}

// The record screen's student stays on the screen, his buffer taking his
// stored standing, and nobody else's record is left in it.
TEST_F(EthnicTableTest, EachCountedStudentStandsOnHisLevelWithHisStandingStoredAndTheScreensStudentKept) {
  // Adams and Fox are on level One, Baker with 6 demerits on Two and Cole with 12 on Three. Dunn
  // is withdrawn, Egan off track and record 6 deleted, which leaves four to count.
  Student(1, "Adams Amy", "H ");
  Student(2, "Baker Bo", "W ", Heavy(1));
  Student(3, "Cole Cy", "H ", Heavy(2));
  Student(4, "Dunn Di", "B ", Heavy(3), "W?????");
  Student(5, "Egan Ed", "H ", {}, "?O????");
  Student(6, "zzz zzz", "H ");  // a deleted record
  Student(7, "Fox Fay", "W ");
  // Baker is put on the screen before the scan. He is one of the counted students, so his stored
  // standing changes while his record is in the buffer.
  s().core.CurrentRecordNo = 2;
  s().core.CurrentRecord = OnFile(2);
  const EthnicCount c = CountEthnicTable(s(), EthnicMode::Ethnic, {"B ", "H ", "W "});
  EXPECT_EQ(c.totals, (std::array<long, kEthnicBlocks>{4, 2, 1, 1, 0})) << "the deleted record counts nowhere";
  // The counts follow the order of the codes passed in: B has none because Dunn is left out, and H
  // has Adams and Cole without Egan.
  EXPECT_EQ(c.counts[0], (std::vector<long>{0, 2, 2}));
  EXPECT_EQ(c.counts[1], (std::vector<long>{0, 1, 1}));
  EXPECT_EQ(c.counts[2], (std::vector<long>{0, 0, 1}));
  EXPECT_EQ(c.counts[3], (std::vector<long>{0, 1, 0}));
  EXPECT_EQ(s().core.CurrentRecordNo, 2u);
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), OnFile(2).Bytes()) << "the screen shows its student as stored";
  // Without this the comparison of buffer and file could pass with neither of them updated.
  EXPECT_NE(OnFile(2).DemeritCount(), RecordBuilder().Build().DemeritCount());
  EXPECT_EQ(OnFile(3).DemeritCount(), "12") << "the fresh standing is stored";
  EXPECT_EQ(OnFile(4).DemeritCount(), RecordBuilder().Build().DemeritCount()) << "a withdrawn student is not touched";
}

TEST_F(EthnicTableTest, AGroupStudentCountsOnceForEachListedFlagHeHolds) {
  // Adams holds both flags and Baker only F. Two students therefore make a whole-school total of
  // 3, and every share in group mode is taken from such totals.
  Student(1, "Adams Amy", "H ", {}, "F!????");
  Student(2, "Baker Bo", "H ", Heavy(1), "F?????");
  const EthnicCount c = CountEthnicTable(s(), EthnicMode::Group, {"!", "F"});
  EXPECT_EQ(c.counts[0], (std::vector<long>{1, 2}));
  EXPECT_EQ(c.totals[0], 3);
  EXPECT_EQ(c.totals[1], 2) << "twice in his level's total";
  EXPECT_EQ(c.totals[2], 1);
}

TEST_F(EthnicTableTest, TheTwoViewsMarkWhatDiffersFromTheWholeSchool) {
  // Here a share is the part of a block's students who have the code. X is 4 of 10 on level One,
  // 40% against 20% in the whole school: 20 points more, so a plus and red.
  const EthnicTableView byRace = ViewEthnicTable(HundredStudents(), EthnicView::LevelByCode);
  EXPECT_EQ(byRace[0].rows[1].label, "X ");
  EXPECT_EQ(ShareText(byRace[0].rows[1].share), "20.00%");
  const EthnicRow& x = byRace[1].rows[1];
  EXPECT_EQ(x.label, "+X ");
  EXPECT_EQ(ShareText(x.share), "40.00%");
  EXPECT_EQ(x.colour, RowColour::Red);
  // The total row compares the level with the whole school, 10 of 100 students.
  EXPECT_EQ(ShareText(byRace[1].totalShare), "10.00%");
  EXPECT_EQ(byRace[2].rows[1].label, "X ") << "17.78% against 20.00%: not 5 points";

  // Here a share is the part of a code's own students who are on the level: 4 of 20 X and 6 of 80
  // Y. Both are measured against the 10% of the whole school on that level, so X is exactly 10
  // points over and Y 2.5 under.
  const EthnicTableView onLevels = ViewEthnicTable(HundredStudents(), EthnicView::CodeOnLevels);
  ASSERT_EQ(onLevels[1].rows[0].label, "+X ") << "the larger share first";
  EXPECT_EQ(ShareText(onLevels[1].rows[0].share), "20.00%");
  EXPECT_EQ(onLevels[1].rows[0].colour, RowColour::Purple) << "exactly 10 points is purple";
  EXPECT_EQ(ShareText(onLevels[1].rows[1].share), "7.50%");
  EXPECT_EQ(onLevels[1].rows[1].colour, RowColour::Black);
  EXPECT_EQ(onLevels[0].rows[0].label, "Y ") << "the whole school stays as it is";
}

TEST_F(EthnicTableTest, FivePointsIsNoMarkAndTenPointsStaysPurple) {
  // With 10000 students on the level, one student is 0.01%. 2500 is exactly 5 points above the
  // school's 20% and gets no mark, 2501 does; 3000 is still purple and 3001 red. The same limits
  // hold below the school's share.
  const struct {
    long levelX;
    const char* label;
    RowColour colour;
  } cases[] = {{2500, "X ", RowColour::Black},  {2501, "+X ", RowColour::Purple}, {3000, "+X ", RowColour::Purple},
               {3001, "+X ", RowColour::Red},   {1500, "X ", RowColour::Black},   {1499, "-X ", RowColour::Purple},
               {999, "-X ", RowColour::Red}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelX);
    // The whole school: 20.00% X; level One: levelX of 10000.
    const EthnicCount count =
        Count({"X ", "Y "}, {{{4000, 16000}, {c.levelX, 10000 - c.levelX}, {0, 0}, {0, 0}, {0, 0}}});
    const EthnicTableView v = ViewEthnicTable(count, EthnicView::LevelByCode);
    // The rows are sorted by count and the label may begin with a mark, so X is found by its
    // letter and not by its position.
    const EthnicRow& x = v[1].rows[0].label.find('X') != std::string::npos ? v[1].rows[0] : v[1].rows[1];
    EXPECT_EQ(x.label, c.label);
    EXPECT_EQ(x.colour, c.colour);
  }
}

TEST_F(EthnicTableTest, EqualCountsStandInTheWholeSchoolsOrderAndItKeepsTheCodesOrder) {
  // A and C tie in the whole school and keep the order of the codes behind B. On level One all
  // three tie, and the school's order B, A, C decides.
  const EthnicTableView v =
      ViewEthnicTable(Count({"A ", "B ", "C "}, {{{5, 9, 5}, {3, 3, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}), EthnicView::LevelByCode);
  std::vector<std::string> school, level;
  for (const EthnicRow& r : v[0].rows) school.push_back(r.label);
  // The marks have to come off first: A has 33.33% here against 26.32% in the school, so its label
  // begins with a plus.
  for (const EthnicRow& r : v[1].rows) level.push_back(CodeOfLabel(r.label));
  EXPECT_EQ(school, (std::vector<std::string>{"B ", "A ", "C "}));
  EXPECT_EQ(level, school);
}

TEST_F(EthnicTableTest, ALevelWithNoStudentsShowsZerosAndItsTotalRowNoCount) {
  const EthnicTableView v = ViewEthnicTable(HundredStudents(), EthnicView::LevelByCode);
  // A block with a total of 0 gives shares of 0.00% and not a division by zero.
  EXPECT_EQ(v[3].rows[0].count, 0);
  EXPECT_EQ(ShareText(v[3].rows[0].share), "0.00%");
  EXPECT_EQ(v[3].rows[0].label, "-Y ") << "marked against the school's share as on any level";
  EXPECT_EQ(v[3].rows[0].colour, RowColour::Red);
  EXPECT_EQ(v[3].rows[1].label, "-X ");
  EXPECT_EQ(v[3].rows[1].colour, RowColour::Red) << "0.00% against 20.00%";
  // With two codes, print rows 0 and 1 hold the codes, row 2 is blank and row 3 is the total.
  const EthnicPrintCells total = EthnicPrintRow(v[3], 3);
  EXPECT_EQ(total.count, "    ");
  EXPECT_EQ(total.share, "  0.00%");
  const EthnicPrintCells empty = EthnicPrintRow(v[1], 2);
  // The blank row keeps its widths, 4 for the code, 4 for the count and 7 for the share, so the
  // columns beside it stay in line.
  EXPECT_EQ(empty.code + empty.count + empty.share, std::string(15, ' '));
  EXPECT_EQ(EthnicPrintRow(v[1], 0).code, " -Y ") << "the mark is kept on paper";
  EXPECT_EQ(EthnicPrintRow(v[1], 1).code, " +X ");
}

TEST_F(EthnicTableTest, TheCsvHoldsTheShownSharesWithTheSchoolsCodesUnmarked) {
  // The lines follow the whole school's order, so Y with 80 comes first, and the codes are written
  // without the marks they have on screen.
  const std::vector<std::string> byRace = EthnicCsvLines(ViewEthnicTable(HundredStudents(), EthnicView::LevelByCode), CsvFormulas::AsTyped);
  EXPECT_EQ(byRace, (std::vector<std::string>{",ALL,QX1,QX2,QX3,QX4,", "Y ,80.00%,60.00%,82.22%,0.00%,0.00%,",
                                              "X ,20.00%,40.00%,17.78%,0.00%,0.00%,"}));
  const std::vector<std::string> onLevels = EthnicCsvLines(ViewEthnicTable(HundredStudents(), EthnicView::CodeOnLevels), CsvFormulas::AsTyped);
  // X has 20 of the 100 students, then 4 of its own 20 on level One and 16 on level Two.
  EXPECT_EQ(onLevels[2], "X ,20.00%,20.00%,80.00%,0.00%,0.00%,");
  // A code with a comma has to be quoted, or its shares would move one column to the right.
  EXPECT_EQ(EthnicCsvLines(ViewEthnicTable(Count({"a,b"}, {{{1}, {1}, {0}, {0}, {0}}}), EthnicView::LevelByCode), CsvFormulas::AsTyped)[1],
            "\"a,b\",100.00%,100.00%,0.00%,0.00%,0.00%,") << "a field through the one CSV writer";
}

TEST_F(EthnicTableTest, ThePrintedTableHasItsRowsBlockByBlockInLandscape) {
  // Set before printing, because the explanation under the table uses this word.
  s().core.LevelWord = "Quorin Level";
  EthnicCount big = Count({"A ", "B ", "C "}, {{{10000, 20, 5}, {10000, 0, 1}, {0, 20, 4}, {}, {}}});
  // The last two blocks were given no counts, and each block needs one for every code.
  for (std::size_t b = 3; b < kEthnicBlocks; ++b) big.counts[b] = {0, 0, 0};
  PrintEthnicTable(s(), ViewEthnicTable(big, EthnicView::LevelByCode), "Ethnicity and Disproportionallity at Hill",
                   "Percentage of Quorin Level by Race");
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 1u);
  EXPECT_EQ(docs[0].pages[0].settings.orientation, kLandscape);
  const std::string dump = DumpPage(docs[0].pages[0].drawing);
  EXPECT_NE(dump.find("T 1000,500 "), std::string::npos) << dump;
  EXPECT_NE(dump.find("|Ethnicity and Disproportionallity at Hill|"), std::string::npos);
  EXPECT_NE(dump.find("|Percentage of Quorin Level by Race|"), std::string::npos);
  EXPECT_NE(dump.find("|  QX4|"), std::string::npos);
  // The count column is four characters wide, so a five-digit number loses its first digit.
  EXPECT_NE(dump.find("|0000|"), std::string::npos) << "10000 keeps its last four digits";
  EXPECT_NE(dump.find("T 3500,"), std::string::npos);
  EXPECT_NE(dump.find("T 4700,"), std::string::npos) << "block 1's shares at 1000 + 2500 + 1200";
  // The literal is split between the two question marks because, in language modes that have
  // trigraphs, two of them followed by a quote would be read as another character.
  EXPECT_NE(dump.find("|       students in each group are on each Quorin Level. The '?" "?' group are the students with|"),
            std::string::npos);
  // Landscape holds for this document only; the printer has to be back in portrait for whatever is
  // printed next.
  EXPECT_EQ(s().host->printer().Orientation(), kPortrait);
}

}  // namespace
}  // namespace kvt::test
