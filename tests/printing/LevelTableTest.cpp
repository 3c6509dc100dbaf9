// The level table and the level lists: the counts and shares of a small
// school, who is an All Star, the row titles, the printed table and the
// lists (grade and date columns, blind lists, page breaks), and the
// windows as the main window opens them.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/fs/FieldInput.h"
#include "platform/print/PageDump.h"
#include "printing/ConnectPrinting.h"
#include "printing/levels/LevelPrints.h"
#include "printing/levels/LevelTable.h"
#include "printing/levels/windows/frmQuorinLevelLists.h"
#include "printing/levels/windows/frmQuorinLevelTable.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// n infractions of code B (5 demerits each) inside the window.
std::vector<std::string> Heavy(int n) {
  std::vector<std::string> out;
  // k also goes into each entry, so Heavy(3) holds entries made with 0, 1 and 2 rather than three
  // equal ones.
  for (int k = 0; k < n; ++k) out.push_back(Inf('B', k));
  return out;
}

class LevelTableTest : public PrintingTest {
 protected:
  LevelTableTest() {
    s().core.School = "Hill School";
    // Codes and demerits pair up by position: minor 'x' carries 0 demerits and minor 'y' carries
    // 1. The All Star cases rest on this pair.
    s().core.site.MinorCodes = "xy";
    s().core.site.MinorDemerits = "01";
  }

  void Student(std::uint32_t n, const std::string& name, char grade, const std::vector<std::string>& history,
               const std::string& flags = "", const std::string& id = "") {
    RecordBuilder b;
    // Without an id the student gets "S" and 100 + n, so record 7 is S107. A given id need not be
    // unique, which the blind list test uses.
    b.Name(name).StudentID(id.empty() ? "S" + std::to_string(100 + n) : id).Grade(grade).History(history);
    if (!flags.empty()) b.Flags(flags);
    Put(n, b.Build());
  }

  // Grades 7 and 8: on 7 two on level One (one an All Star), one on Two,
  // one locked on Four; on 8 one on Three and one on One; grade K none;
  // and four who count nowhere.
  void SmallSchool() {
    Student(1, "Able Ann", '7', {});                  // One, All Star
    Student(2, "Baker Bob", '7', {Inf('A', 1)});      // One, not an All Star
    Student(3, "Cole Cy", '7', Heavy(1));             // Two
    Student(4, "Dunn Di", '7', {}, "+");              // Four, locked
    Student(5, "Eve Ed", '8', Heavy(2));              // Three
    Student(6, "Fox Fay", '8', {Contact(2)});         // One, All Star
    Student(7, "Gone Gus", '7', Heavy(3), "W");       // withdrawn
    Student(8, "Off Olga", '8', {}, "O");             // off track
    Student(9, "Lost Lou", '#', {});                  // grade unknown
    Student(10, "Far Flo", '5', {});                  // a grade the site does not have
  }

  // The page's texts line by line (one y), left to right, joined by one
  // blank and trimmed.
  static std::string Rows(const PrintedPage& page) {
    std::string out, line;
    std::string y;
    // Matches the text items of the dump and captures x, y and the text. The text runs from the
    // first bar to the last one on the line, so a bar inside it is kept. Other drawing items do
    // not match and are passed over.
    const std::regex item("^T (-?[0-9.]+),(-?[0-9.]+) [^|]*\\|(.*)\\|$");
    const std::string dump = DumpPage(page.drawing);
    std::size_t at = 0;
    while (at < dump.size()) {
      // The scan relies on each line of the dump, the last one included, ending in a newline,
      // because the next search starts at end + 1.
      const std::size_t end = dump.find('\n', at);
      const std::string one = dump.substr(at, end - at);
      at = end + 1;
      std::smatch m;
      if (!std::regex_match(one, m, item)) continue;
      // A new y closes the row collected so far. Nothing is sorted: the texts of a row stand in
      // the order of the dump, and y is compared as text, not as a number.
      if (m[2] != y && !line.empty()) {
        out += line + "\n";
        line.clear();
      }
      y = m[2];
      // Only the outer blanks go. Double blanks inside a text stay, as in "25% of  4", and the
      // expected rows have to spell them.
      std::string text = std::regex_replace(std::string(m[3]), std::regex("^ +| +$"), "");
      // An empty text adds nothing, not even a separating blank, so an empty share leaves no trace
      // in its row.
      if (text.empty()) continue;
      line += (line.empty() ? "" : " ") + text;
    }
    // The loop writes a row out only when the next one begins, so the last row is added here.
    if (!line.empty()) out += line + "\n";
    return out;
  }

  const std::vector<PrintedDocument>& Docs() { return t.host().PrintedDocuments(); }
  std::string Page(std::size_t doc, std::size_t page) { return DumpPage(Docs().at(doc).pages.at(page).drawing); }
};

TEST_F(LevelTableTest, CountsAndSharesByLevelAndGrade) {
  SmallSchool();
  s().core.kvt.GradeCodes = "K78";
  // The record screen shows a student the pass passes over.
  s().core.CurrentRecord = OnFile(7);
  s().core.CurrentRecordNo = 7;
  // Row 5 holds the totals, rows 1 to 4 the levels and row 0 the All Stars. All Stars are counted
  // on level One as well: rows 1 to 4 alone add up to the six students, and records 1 and 6 stand
  // in both lists.
  const LevelTable table = BuildLevelCounts(s());
  // Columns: whole school, K, 7, 8.
  struct Row {
    std::size_t row;
    std::vector<long> counts;
    std::vector<std::string> shares;
    std::vector<std::uint32_t> records;
  };
  for (const Row& r : {Row{5, {6, 0, 4, 2}, {}, {}},
                       Row{1, {3, 0, 2, 1}, {"50%", "", "50%", "50%"}, {1, 2, 6}},
                       Row{2, {1, 0, 1, 0}, {"17%", "", "25%", "0%"}, {3}},
                       Row{3, {1, 0, 0, 1}, {"17%", "", "0%", "50%"}, {5}},
                       Row{4, {1, 0, 1, 0}, {"17%", "", "25%", "0%"}, {4}},
                       Row{0, {2, 0, 1, 1}, {"33%", "", "25%", "50%"}, {1, 6}}}) {
    for (std::size_t column = 0; column < 4; ++column) {
      EXPECT_EQ(table.Count(r.row, column), r.counts[column]) << "row " << r.row << " column " << column;
      if (!r.shares.empty()) {
        // Each share is taken of its own column's total and rounded: 1 of 6 is "17%", 1 of 4 is
        // "25%". A count of 0 among students is "0%", but a column with no students at all, as K
        // here, gives an empty text.
        EXPECT_EQ(LevelShare(table.Count(r.row, column), table.Count(kLevelTotalsRow, column)), r.shares[column])
            << "row " << r.row << " column " << column;
      }
    }
    if (r.row != kLevelTotalsRow) {
      EXPECT_EQ(table.records[r.row], r.records) << "row " << r.row;
    }
  }
  // The pass reads values: the screen's student is still his.
  EXPECT_EQ(s().core.CurrentRecordNo, 7u);
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), OnFile(7).Bytes());
  // The fresh standing is stored; a student passed over keeps what he had.
  EXPECT_EQ(Val(OnFile(5).DemeritCount()), 10);
  // Three infractions of 5 would make 15, so a stored 0 shows that the withdrawn student's record
  // was not refreshed.
  EXPECT_EQ(Val(OnFile(7).DemeritCount()), 0);
}

TEST_F(LevelTableTest, WhoIsAnAllStar) {
  SiteTables& site = s().core.site;
  struct Case {
    const char* what;
    std::vector<std::string> history;
    bool skipMinors;
    bool allStar;
  };
  std::vector<std::string> full;
  // Contacts and Bravo points alternate until all 22 slots are full. Neither kind counts against a
  // student, yet the expected answer is false: with no free slot left, nothing shows that the
  // history ends there.
  for (int k = 0; k < 22; ++k) full.push_back(k % 2 ? Contact(k) : Bravo('2', k));
  // The entries are listed newest first. A restart settles the answer as true, whatever lies below
  // it; an infraction met before one settles it as false. A minor counts against the student if it
  // carries demerits or is not in the site's list, unless the last argument passes minors over.
  for (const Case& c : {
           Case{"nothing entered", {}, false, true},
           Case{"a restart newest, an infraction below", {Restart(0), Inf('B', 1)}, false, true},
           Case{"an infraction first", {Inf('A', 1)}, false, false},
           Case{"contacts, Bravo points, a fresh start", {Contact(1), Bravo('1', 2), Fresh(3)}, false, true},
           Case{"contacts, then an infraction", {Contact(1), Inf('A', 2)}, false, false},
           Case{"a minor without demerits", {Minor('x', 1)}, false, true},
           Case{"a minor with demerits", {Minor('y', 1)}, false, false},
           Case{"a minor the site does not list", {Minor('q', 1)}, false, false},
           Case{"a minor with demerits, passed over by option t", {Minor('y', 1), Minor('q', 2)}, true, true},
           Case{"option t, then a restart", {Minor('y', 1), Restart(2), Inf('A', 3)}, true, true},
           Case{"option t, then an infraction", {Minor('y', 1), Inf('A', 2)}, true, false},
           Case{"every slot taken by contacts and Bravo points", full, false, false},
       }) {
    RecordBuilder b;
    b.History(c.history);
    EXPECT_EQ(IsAllStar(site, b.Build().HistoryView(), c.skipMinors), c.allStar) << c.what;
  }
}

TEST_F(LevelTableTest, RowTitlesAndGradeHeadings) {
  s().core.kvt.GradeCodes = "K78";
  EXPECT_EQ(LevelRowTitle(s(), 2), "Quorin Level  2");
  // Seven grade codes give the short title, three the long one. Where between them the change
  // comes is not tested.
  s().core.kvt.GradeCodes = "K123456";
  EXPECT_EQ(LevelRowTitle(s(), 2), "Level  2");
  EXPECT_EQ(LevelGradeHeading(s(), '7'), "7th grade");
  EXPECT_EQ(LevelGradeHeading(s(), 'K'), "Kindergarten");
  EXPECT_EQ(LevelAllGradesHeading(s()), "All Grades");
}

TEST_F(LevelTableTest, PrintedTableRunsGradesDownAndLevelsAcrossInLandscape) {
  SmallSchool();
  s().core.kvt.GradeCodes = "K78";
  const LevelTable table = BuildLevelCounts(s());
  // The paper turns the table round: the grades, which are columns in the counts, become rows.
  // Kindergarten shows six bare zeros because its shares are empty texts, which Rows() leaves out.
  PrintLevelTable(s(), table, "Hill School", "Quorin Level Table for 09-15-21");
  ASSERT_EQ(Docs().size(), 1u);
  ASSERT_EQ(Docs()[0].pages.size(), 1u);
  EXPECT_EQ(Docs()[0].pages[0].settings.orientation, 2);
  // Landscape holds for this document only; the printer must be back on portrait (1) afterwards.
  EXPECT_EQ(s().host->printer().Orientation(), 1);
  // Totals, then each level's count and share, the All Stars last.
  EXPECT_EQ(Rows(Docs()[0].pages[0]),
            "Hill School\n"
            "Quorin Level Table for 09-15-21\n"
            "TOTAL QX1 QX2 QX3 QX4 ALL STARS\n"
            "All Grades 6 3 50% 1 17% 1 17% 1 17% 2 33%\n"
            "Kindergarten 0 0 0 0 0 0\n"
            "7th grade 4 2 50% 1 25% 0 0% 1 25% 1 25%\n"
            "8th grade 2 1 50% 0 0% 1 50% 0 0% 1 50%\n");
}

TEST_F(LevelTableTest, ListColumnsByLevelAndGrades) {
  SmallSchool();
  s().core.kvt.GradeCodes = "K78";
  const LevelTable table = BuildLevelCounts(s());
  struct Case {
    std::size_t level;
    std::string grades;
    std::vector<std::string> lines;  // patterns of whole printed rows
    const char* head;
  };
  // Cole's date first: a clean history after it must not take it over.
  for (const Case& c : {
           Case{2, "7", {"1\\. Cole, Cy 9/29/2021"}, "1 7th Graders, 25% of  4"},
           Case{1, "7", {"1\\. Able, Ann n/a", "2\\. Baker, Bob n/a"}, "2 7th Graders, 50% of  4"},
           Case{1, "78", {"1\\. Able, Ann n/a 7th", "2\\. Baker, Bob n/a 7th", "3\\. Fox, Fay n/a 8th"},
                "3 7th, 8th Graders, 50% of  6"},
           Case{0, "78", {"1\\. Able, Ann 7th", "2\\. Fox, Fay 8th"}, "2 7th, 8th Graders, 33% of  6"},
           Case{4, "7", {"1\\. Dunn, Di Locked"}, "1 7th Graders, 25% of  4"},
       }) {
    // Documents pile up over the cases, so each case checks for one more than before and reads the
    // last.
    const std::size_t before = Docs().size();
    ShowOnScreen();
    // The two flags ask for names and for student numbers. The grade column appears only when more
    // than one grade is chosen, and the heading counts within the chosen grades: 3 of 6 for "78",
    // 2 of 4 for "7".
    PrintLevelList(s(), table, LevelListChoice{c.level, c.grades, true, false});
    ASSERT_EQ(Docs().size(), before + 1) << c.level << c.grades;
    const std::string text = Rows(Docs().back().pages.at(0));
    EXPECT_NE(text.find(c.head), std::string::npos) << text;
    // The pattern is bound to a line start and a newline, so a row with an extra column, such as
    // an unwanted grade, does not match.
    for (const std::string& line : c.lines)
      EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\n)" + line + "\\n"))) << line << "\n" << text;
    EXPECT_EQ(text.find("Gone"), std::string::npos);
  }
  ExpectScreenStudentKept();
}

TEST_F(LevelTableTest, NoGradeTickedPrintsNothing) {
  SmallSchool();
  const LevelTable table = BuildLevelCounts(s());
  // An empty grade choice must give no document at all, not a page with only a heading.
  PrintLevelList(s(), table, LevelListChoice{1, "", true, false});
  EXPECT_TRUE(Docs().empty());
}

// Numbers in number order; two students with one number both print, each
// once, and the table's own list keeps file order.
TEST_F(LevelTableTest, BlindListsPrintNumbersInOrder) {
  s().core.kvt.GradeCodes = "78";
  // The ids differ in length on purpose: as text "1200" would come before "300" and "45", as
  // numbers it comes last. Records 1 and 3 share "300", so a list keyed by number alone would lose
  // one of them.
  Student(1, "Able Ann", '7', {}, "", "300");
  Student(2, "Baker Bob", '7', {}, "", "1200");
  Student(3, "Cole Cy", '8', {}, "", "300");
  Student(4, "Dunn Di", '7', {}, "", "45");
  const LevelTable table = BuildLevelCounts(s());
  PrintLevelList(s(), table, LevelListChoice{1, "78", false, true});
  ASSERT_EQ(Docs().size(), 1u);
  const std::string text = Rows(Docs()[0].pages.at(0));
  // The first group is the running number of the row, the second the student's number. The closing
  // blank asks for a further column after it.
  const std::regex row("(\\d+)\\. (\\d+) ");
  std::vector<std::string> ids;
  for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) ids.push_back((*it)[2]);
  EXPECT_EQ(ids, (std::vector<std::string>{"45", "300", "300", "1200"})) << text;
  EXPECT_EQ(text.find("Able"), std::string::npos);
  // The printing sorts its own copy; the table still has the records in file order.
  EXPECT_EQ(table.records[1], (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

TEST_F(LevelTableTest, LongListsBreakWithNumberedFooters) {
  s().core.kvt.GradeCodes = "7";
  // The names run from Pupil101 to Pupil170, all of one length, so name order and number order
  // agree and Pupil170 must come last.
  for (std::uint32_t n = 1; n <= 70; ++n) Student(n, "Pupil" + std::to_string(100 + n) + " Ann", '7', {});
  const LevelTable table = BuildLevelCounts(s());
  PrintLevelList(s(), table, LevelListChoice{1, "7", true, false});
  ASSERT_EQ(Docs().size(), 1u);
  const std::size_t pages = Docs()[0].pages.size();
  // Fatal, since the last page is looked up as pages - 1. The exact number of pages is left open.
  ASSERT_GE(pages, 2u);
  for (std::size_t k = 0; k < pages; ++k) {
    const std::string page = Page(0, k);
    EXPECT_NE(page.find("|Quorin Level Ones|"), std::string::npos) << k;
    EXPECT_NE(page.find("page  " + std::to_string(k + 1)), std::string::npos) << page;
  }
  EXPECT_NE(Page(0, pages - 1).find("Pupil170"), std::string::npos);
}

TEST_F(LevelTableTest, TheWindowsShowTheTableAndPrintTheTickedLists) {
  t.AttachScreen();
  ConnectPrinting(s());
  SmallSchool();
  s().core.kvt.GradeCodes = "K78";
  s().ports.printing.buildLevelTable(s());
  auto& table = s().forms->Loaded<frmQuorinLevelTable>();
  EXPECT_EQ(table.Caption(), "Hill School - Quorin Level Table");
  // QX(6) is the heading row and QX(5) the totals. In each row cell 0 is the title, and column c
  // of the counts takes cells 1 + 2c and 2 + 2c for count and share: grade 7 is column 2, so its
  // cells are 5 and 6.
  EXPECT_EQ(table.QX(6).Cell(0, 1), "All Grades");
  EXPECT_EQ(table.QX(6).Cell(0, 5), "7th grade");
  EXPECT_EQ(table.QX(1).Cell(0, 0), "Quorin Level  1");
  EXPECT_EQ(table.QX(1).Cell(0, 1), "3");
  EXPECT_EQ(table.QX(1).Cell(0, 2), "50%");
  EXPECT_EQ(table.QX(0).Cell(0, 7), "1");
  EXPECT_EQ(table.QX(0).Cell(0, 8), "50%");
  EXPECT_EQ(table.QX(5).Cell(0, 3), "0");
  EXPECT_EQ(table.QX(5).Cell(0, 4), "");
  EXPECT_TRUE(table.Command2.Visible());

  // The handler has to be in place before Command2 is pressed, because it acts on the list window
  // while that window is open as a modal one.
  t.host().OnModal(frmQuorinLevelLists::kName, [](ui::Form& f) {
    auto& lists = dynamic_cast<frmQuorinLevelLists&>(f);
    EXPECT_EQ(lists.grade(2).Caption(), "7th Grade");
    EXPECT_FALSE(lists.grade(4).Visible());
    // CheckAll stands for the four levels, so three lists remain once Check(3) is cleared.
    // Clearing grade(1), the Kindergarten box, leaves grades 7 and 8.
    lists.CheckAll.SetValue(ui::kChecked);
    EXPECT_FALSE(lists.Check(0).Enabled());
    lists.Check(3).SetValue(ui::kUnchecked);
    lists.grade(1).SetValue(ui::kUnchecked);
    lists.Command1.Press();
  });
  table.Command2.Press();
  // Levels One, Two and Four, each of grades 7 and 8.
  ASSERT_EQ(Docs().size(), 3u);
  EXPECT_NE(Page(0, 0).find("|Quorin Level Ones|"), std::string::npos);
  EXPECT_NE(Page(1, 0).find("|Quorin Level Twos|"), std::string::npos);
  EXPECT_NE(Page(2, 0).find("|Quorin Level Fours|"), std::string::npos);
  EXPECT_FALSE(s().forms->Existing(frmQuorinLevelLists::kName)->Loaded());
}

}  // namespace
}  // namespace kvt::test
