// The consequence count and the student/consequence report on a fixture
// school: the table's cells, the once-only row, the list's order and
// separators, the two walks of a history (the list passes a newer
// extension record over, the export follows it), the CSV rows and the
// three-column print.

#include <gtest/gtest.h>

#include "analysis/consequences/ConsequenceCount.h"
#include "analysis/consequences/StudentConsequences.h"
#include "core/lookup/GradeText.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Checks two reports that read the same histories. The count goes from CountConsequences to a
// table of rows and on to the printer; the student list goes from BuildStuConsList through
// StuConsLinesOf to lines for screen or paper, while the CSV takes its own path through
// StuConsCsvLines and ExportStuCons. SetUp gives titles to four stages, and the tests depend on
// the fifth having none. Printed pages are read back as text dumps, and messages from the
// fixture's notices.
class ConsequenceReportsTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    auto& table = s().core.site.ConsequenceTable;
    const char* titles[] = {"Warning", "Lunch", "Detention", "Saturday"};
    // Stage titles start at index 1 of the table, while the counted rows start at 0: row 0 is
    // "Warning", row 3 "Saturday", and row 4 has no title.
    for (int k = 0; k < 4; ++k) table[static_cast<std::size_t>(k + 1)][0] = titles[k];
  }
  // Day 25 to day 39, both ends included. It hides the fixture's Window, which returns rank
  // options instead.
  DayWindow Window() const { return {DayCodeOf(25), DayCodeOf(kToday)}; }
};

TEST_F(ConsequenceReportsTest, TheCountTableOfAFixtureSchool) {
  // Four students are counted: Able, Best, Cole and Fay. Cole's flags do not keep him out, but
  // none of his entries count. Dee and Eve fall out by grade, and the end marker is passed over
  // without ending the walk, since Fay stands after it.
  School({{.name = "Able Ann", .history = {Inf('A', 0, '1'), Inf('A', 1, '@'), Inf('B', 2, '2'), Inf('C', 3, '!')}},
          {.name = "Best Bo", .history = {Inf('A', 0, '2'), Inf('A', 1, '2'), Inf('A', 2, '2'), Inf('A', 3, '2'), Inf('A', 4, '2')}},
          {.name = "Cole Cy", .history = {Direct('3', 1), Minor('T', 1), Extra('A', 1), Inf('A', 30, '1')}, .flags = "W?????"},
          {.name = "Dee Di", .history = {Inf('A', 1, '1')}, .grade = '8'},
          {.name = std::string(kEndMarkerName), .history = {Inf('A', 1, '1')}},
          {.name = "Eve Ed", .history = {Inf('A', 1, '1')}, .grade = '#'},
          {.name = "Fay Flo", .history = {Inf('A', kToday - 25, '3'), Inf('A', kToday - 24, '4')}}});
  // The last argument asks for the once-only row; the final check passes false and finds it
  // inactive.
  const ConsequenceCounts c = CountConsequences(s(), "7", Window(), true);
  const auto& rows = c.rows;
  EXPECT_TRUE(rows[0].active && rows[3].active && rows[kDoOnceRow].active);
  EXPECT_FALSE(rows[4].active) << "a stage without a title";
  // Row, C, Ky, then students with none, one, two, three, four or more.
  EXPECT_EQ(rows[0].c, 2);
  // Able's '1' and '@' both count for stage 1: two consequences, but one student.
  EXPECT_EQ(rows[0].ky, 1);
  EXPECT_EQ(rows[0].byStudents, (std::array<long, 5>{3, 0, 1, 0, 0})) << "Kn + Ky is every counted student";
  EXPECT_EQ(rows[1].c, 6);
  // Best's five land in the "four or more" place, Able's single '2' under one, and Cole and Fay
  // have none: 5 + 1 = 6 consequences, 2 + 1 + 1 = 4 students.
  EXPECT_EQ(rows[1].byStudents, (std::array<long, 5>{2, 1, 0, 0, 1}));
  EXPECT_EQ(rows[2].c, 1) << "an entry on the from day counts";
  EXPECT_EQ(rows[3].c, 0) << "a day before the window does not";
  EXPECT_EQ(rows[kDoOnceRow].c, 1);
  // 2 + 6 + 1 from the stage rows; the once-only row's 1, from Able's '!', is left out of the
  // total.
  EXPECT_EQ(c.stageTotal, 9);
  EXPECT_FALSE(CountConsequences(s(), "7", Window(), false).rows[kDoOnceRow].active);
}

TEST_F(ConsequenceReportsTest, MinorsCountAsInfractionsOnlyUnderTheWordSet) {
  // A minor T with consequence 1 in the fifth character. The record stays the same for both
  // counts, so the difference comes from ModSetActive alone.
  School({{.name = "Able Ann", .history = {"TabT1X" + Ago(1)}}});
  EXPECT_EQ(CountConsequences(s(), "7", Window(), false).rows[0].c, 0);
  s().core.sharing.ModSetActive = true;
  EXPECT_EQ(CountConsequences(s(), "7", Window(), false).rows[0].c, 1);
}

TEST_F(ConsequenceReportsTest, TheDoOnceFileIsLookedForInTheSharedFolder) {
  EXPECT_FALSE(DoOnceKept(s()));
  t.Write("DoOnce.dat", "3\r\n");
  EXPECT_TRUE(DoOnceKept(s())) << "a station that works alone";
  // Once a shared folder is set, the copy found a moment ago in the program's own folder no longer
  // counts.
  s().core.sharing.SetSharedFolder("shared/");
  EXPECT_FALSE(DoOnceKept(s()));
  s().fs.MkDir("shared");
  t.Write("shared/DoOnce.dat", "3\r\n");
  EXPECT_TRUE(DoOnceKept(s()));
}

TEST_F(ConsequenceReportsTest, ALongTitleIsCutWithDots) {
  // Each character measures 100, so a width of 1000 holds ten: "A very ", with its blank, is
  // seven, and the three dots fill the rest.
  const auto width = [](const std::string& text) { return 100.0 * static_cast<double>(text.size()); };
  EXPECT_EQ(FittedTitle("Short", 1000, width), "Short");
  EXPECT_EQ(FittedTitle("A very long stage title", 1000, width), "A very ...");
}

TEST_F(ConsequenceReportsTest, ThePrintedTableEndsAtTheFirstRowNotShown) {
  School({{.name = "Able Ann", .history = {Inf('A', 1, '1')}}});
  // The once-only row is asked for and so active; its absence from the page is then due to the
  // untitled row 4 and not to the count.
  ConsequenceCounts c = CountConsequences(s(), "7", Window(), true);
  ConsequencePrintTexts texts{"09-01-21", "09-15-21", {"7th", "8th"}, {}};
  for (int r = 0; r < 4; ++r) texts.captions[static_cast<std::size_t>(r)] = s().core.site.ConsequenceTable[static_cast<std::size_t>(r + 1)][0];
  texts.captions[kDoOnceRow] = kDoOnceCaption;
  s().core.School = "Central School";
  PrintConsequenceTable(s(), c, texts);
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  const std::string page = DumpPage(docs[0].pages[0].drawing);
  // The bars are part of the search, so a text must match from end to end, leading blanks
  // included.
  for (const char* text : {"|Central School|", "|Quorin Level System Consequence Count|", "|  To: 09-15-21|",
                           "|7th - 8th grades|", "|Warning|", "|   1|", "|Saturday|", "| C = |"})
    EXPECT_NE(page.find(text), std::string::npos) << text << "\n" << page;
  EXPECT_EQ(page.find(kDoOnceCaption), std::string::npos) << "row 4 is not shown, so neither is row 7";
  EXPECT_EQ(notices.back(), "KVT Data Analysis|Your report has been sent to the printer.");
}

// Grades 7 and 8 within the window; a student in grade A is left out whatever his entries.
StuConsOptions Chosen(const std::string& consequences, StuConsKinds kinds = StuConsKinds::Both) {
  return {consequences, kinds, "78", {DayCodeOf(25), DayCodeOf(kToday)}};
}

TEST_F(ConsequenceReportsTest, TheStudentListCountsTheChosenKindsInOrder) {
  School({{.name = "Cole Cy", .history = {Direct('3', 1), Inf('A', 2, '3')}},
          {.name = "Able Ann", .history = {Inf('A', 1, '@'), Inf('A', 2, '3')}},
          {.name = "Best Bo", .history = {Inf('A', 1, '3'), Inf('A', 2, '1')}},
          {.name = "Dee Di", .history = {Inf('A', 1, '2')}},
          {.name = "Eve Ed", .history = {Inf('A', 1, '1')}, .grade = 'A'}});
  const auto lines = [&](const StuConsOptions& o, bool split) { return StuConsLinesOf(BuildStuConsList(s(), o), split).lines; };
  // Able's '@' counts as consequence 1, so he reaches 2 beside Best and Cole, and equal counts are
  // listed by name. Dee has just a '2', which is not chosen, and Eve is in grade A.
  EXPECT_EQ(lines(Chosen("13"), true), (Lines{"002 Able, Ann", "002 Best, Bo", "002 Cole, Cy"}));
  EXPECT_EQ(lines(Chosen("3", StuConsKinds::InfractionsOnly), true), (Lines{"001 Able, Ann", "001 Best, Bo", "001 Cole, Cy"}));
  // Cole's direct assignment now counts beside his infraction and puts him first with 2. The blank
  // line marks the step from one count to the next and is dropped when split is false.
  EXPECT_EQ(lines(Chosen("3", StuConsKinds::Both), true), (Lines{"002 Cole, Cy", " ", "001 Able, Ann", "001 Best, Bo"}));
  EXPECT_EQ(lines(Chosen("3", StuConsKinds::Both), false), (Lines{"002 Cole, Cy", "001 Able, Ann", "001 Best, Bo"}));
  const StuConsLines split = StuConsLinesOf(BuildStuConsList(s(), Chosen("3")), true);
  // Maps each line to its row in the list, with -1 for the separator. A caller that turns a line
  // into a student has to test for -1 before using it as an index.
  EXPECT_EQ(split.rowOf, (std::vector<int>{0, -1, 1, 2}));
}

TEST_F(ConsequenceReportsTest, TheListPassesANewerRecordOverAndTheExportFollowsIt) {
  // The link is itself an eight-character entry, naming extension record 2.
  School({{.name = "Able Ann", .history = {Inf('A', 10, '3'), "EXTE0002"}}});
  Extension(2, {Inf('A', 2, '3')});  // newer than the entry before its link
  const StuConsOptions o = Chosen("3");
  // The entry on file is 10 days old and the one behind the link 2 days old: the list stops at 1,
  // the export reaches 2.
  EXPECT_EQ(StudentConsequenceCounts(s(), OnFile(1), o, StuConsWalk::List), (std::vector<long>{1}));
  EXPECT_EQ(StudentConsequenceCounts(s(), OnFile(1), o, StuConsWalk::Export), (std::vector<long>{2}));
  // Now the linked entry is older, 12 days against 10, so both walks take it. The record's link to
  // itself must neither hang a walk nor count an entry again.
  Extension(2, {Inf('A', 12, '3'), "EXTE0002"});  // a chain back on itself
  EXPECT_EQ(StudentConsequenceCounts(s(), OnFile(1), o, StuConsWalk::List), (std::vector<long>{2}));
  EXPECT_EQ(StudentConsequenceCounts(s(), OnFile(1), o, StuConsWalk::Export), (std::vector<long>{2}));
}

TEST_F(ConsequenceReportsTest, TheCsvRowsQuoteWhatMustBeAndKeepOrdinaryRows) {
  s().core.kvt.GradeCodes = "78";
  School({{.name = "Able Ann", .history = {Inf('A', 1, '1'), Inf('A', 2, '3')}},
          {.name = "=Cmd Bo", .history = {}},
          {.name = "O\"Neil Pat", .history = {}, .grade = '8'},
          {.name = std::string(kEndMarkerName)},
          {.name = "Zyyy placeholder"},
          {.name = "Zed Zoe"}});
  // Of the two students who follow a special record, neither adds a row here: the placeholder
  // itself is not written, and Zed comes after it. Header and three students make four lines.
  const Lines lines = StuConsCsvLines(s(), Chosen("13A"), {"Warning, first", "Say \"no\"", "=SUM(A1)"});
  ASSERT_EQ(lines.size(), 4u) << "a deleted record passed over, the placeholder ends the file";
  // A quote inside a field is doubled. A leading "=" gets an apostrophe, as a spreadsheet would
  // otherwise read the text as a formula.
  EXPECT_EQ(lines[0], "Last Name,First Name,Grade,\"Warning, first\",\"Say \"\"no\"\"\",\"'=SUM(A1)\"");
  // Three chosen counts and 13 empty fields make 16 count fields, so an ordinary row keeps its
  // width however few are chosen.
  const std::string empty13(13, ',');
  EXPECT_EQ(lines[1], "Able, Ann," + GradeTextOf(s(), "7") + ",1,1,0" + empty13);
  EXPECT_EQ(lines[2], "'=Cmd, Bo," + GradeTextOf(s(), "7") + ",0,0,0" + empty13);
  EXPECT_EQ(lines[3], "\"O\"\"Neil\", Pat," + GradeTextOf(s(), "8") + ",0,0,0" + empty13);
  std::string all17;
  // Boxes are numbered from 1: seven digits, nine letters and the once-only '!' make 17.
  for (int box = 1; box <= 17; ++box) all17 += BoxConsequence(box);
  EXPECT_EQ(all17, "1234567ABCDEFGHI!");
  const Lines wide = StuConsCsvLines(s(), Chosen(all17), Lines(17, "x"));
  // Choosing all 17 goes one past the ordinary 16 count fields. Three leading fields and 17 counts
  // are 20 fields, hence 19 commas.
  EXPECT_EQ(std::count(wide[1].begin(), wide[1].end(), ','), 3 + 17 - 1) << "17 chosen: 17 count fields";
}

TEST_F(ConsequenceReportsTest, TheExportIsWrittenWholeAndAFailureTold) {
  ASSERT_TRUE(ExportStuCons(s(), "out.csv", {"a", "b"}));
  // The last line ends with a line break too.
  EXPECT_EQ(t.Read("out.csv"), "a\r\nb\r\n");
  EXPECT_EQ(notices.back(), "KVT|Your data has been exported.");
  // The folder does not exist, so the write fails; the caller gets false and the user a message.
  EXPECT_FALSE(ExportStuCons(s(), "no-such-folder/x/out.csv", {"a"}));
  EXPECT_NE(notices.back().find("Export failed|"), std::string::npos) << notices.back();
}

TEST_F(ConsequenceReportsTest, ThePrintRunsInThreeColumnsAndNumbersPagesOnlyWhenThereAreMore) {
  Lines lines;
  // Lines have the list's form, a three-digit count, a blank and the name, because the print takes
  // them apart again: "003 Able, Ann" comes out as " 3" and the name.
  for (int k = 0; k < 200; ++k) lines.push_back("00" + std::to_string(k % 9 + 1) + " Name, N" + std::to_string(k));
  const StuConsPrintTexts texts{StuConsKinds::AdminOnly, "09-01-21", "09-15-21", {"Warning"}};
  PrintStuConsReport(s(), {"003 Able, Ann", " ", "001 Best, Bo"}, texts);
  PrintStuConsReport(s(), lines, texts);
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 2u);
  const std::string one = DumpPage(docs[0].pages[0].drawing);
  for (const char* text : {"|KVT Student/Consequence Report|", "|Administrative Assignments Only|",
                           "|From: 09-01-21 to: 09-15-21|", "|Warning|", "| 3|", "|Able, Ann|"})
    EXPECT_NE(one.find(text), std::string::npos) << text << "\n" << one;
  EXPECT_EQ(one.find("page"), std::string::npos) << "one page has no number";
  ASSERT_EQ(docs[1].pages.size(), 2u);
  EXPECT_NE(DumpPage(docs[1].pages[0].drawing).find("page  1"), std::string::npos);
  EXPECT_NE(DumpPage(docs[1].pages[1].drawing).find("page  2"), std::string::npos);
  // The dump gives the position of a drawn text, so this looks for one that starts at 8200 across
  // the page.
  EXPECT_NE(DumpPage(docs[1].pages[0].drawing).find("T 8200,"), std::string::npos) << "the third column is used";
}

}  // namespace
}  // namespace kvt::test
