// The attendance lists: the attendance file's order, a recorded page, the
// copies and copy 2's heading, list breaks over pages, and the web copy
// handed to the renderer with its dated name.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "printing/lists/AttendanceFile.h"
#include "printing/lists/AttendanceLists.h"
#include "printing/queue/QueueLine.h"
#include "tests/printing/PrintingFixture.h"

namespace kvt::test {
namespace {

// Runs PrintDetentionLists over a small queue and reads back what it leaves behind: drawn pages,
// the attendance file, or the page handed to a web renderer. A test puts student records in place,
// writes list.dat lines naming them by record number, adjusts settings and options, prints, then
// searches the page dumps for runs of text between bars. Printed documents pile up in the host
// from run to run, so tests that print more than once count from the earlier total or take the
// newest one. AttendanceWebCopy adds ports that record what they are given. One plain test checks
// the line format by itself.
class AttendanceListTest : public PrintingTest {
 protected:
  AttendanceListTest() {
    s().core.School = "Hill School";
    s().core.site.PrincipalTitle = "Dean";
  }

  // Students 1 .. n owing stage 1 under smit, named so they sort in order.
  void QueueStage1(int n) {
    std::vector<std::string> lines;
    for (int k = 1; k <= n; ++k) {
      // Adding 1000 keeps the number at four digits, so that text order equals number order:
      // Pupil1009 comes before Pupil1010, while Pupil9 would come after Pupil10.
      StudentRecord r = Owing(1, "S" + std::to_string(1000 + k)).Build();
      r.SetName("Pupil" + std::to_string(1000 + k) + " Ann");
      r.SetPhone("555-0101");
      Put(static_cast<std::uint32_t>(k), r);
      // The second argument carries the stage as a bit, 2 for stage 1 here and 4 for stage 2 in
      // the tests below, while the record number is what ties the line to the student.
      lines.push_back(DetentionLine("smit", kOwes | 2, 'x', static_cast<std::uint32_t>(k), false));
    }
    WriteLines(s().fs, "list.dat", lines);
  }

  const std::vector<PrintedDocument>& Docs() { return t.host().PrintedDocuments(); }

  std::string Text(const PrintedDocument& d) {
    std::string all;
    for (const PrintedPage& page : d.pages) all += DumpPage(page.drawing) + "----\n";
    return all;
  }

  AttendanceOptions options;
};

TEST(AttendanceFile, LinesLoseTheStaffCodeAndSortByConsequenceGradeAndRecord) {
  struct Row {
    const char* queued;
    const char* attendance;
  };
  // The four-character staff code goes and the consequence character is put in its plain form:
  // smitcx1012 becomes 3x1012, c turning into 3. A $ after the consequence moves to the end, as in
  // jone2$x1004, which becomes 2x1004$, so it no longer stands between consequence and grade when
  // the lines are sorted.
  for (const Row& r : {Row{"smitcx1012", "3x1012"}, Row{"smit@71003", "171003"}, Row{"jone2$x1004", "2x1004$"},
                       Row{"!ab!B$81005", "B81005$"}, Row{"smitzx1006", "zx1006"}})
    EXPECT_EQ(AttendanceLine(r.queued), r.attendance) << r.queued;
  struct Number {
    const char* line;
    long record;
    std::size_t row;
  };
  for (const Number& n : {Number{"3x1012", 12, 3}, Number{"B81005$", 5, 9}, Number{"I81005$", 5, 16},
                          Number{"Qx1001", 1, 1}, Number{"1x10a1", 0, 1}}) {
    EXPECT_EQ(AttendanceRecordOf(n.line), n.record) << n.line;
    EXPECT_EQ(AttendanceRowOf(n.line[0]), n.row) << n.line;
  }
}

// Two lists on one page: the plain list with a repeated name, the direct
// assignment's list with its underlined name, the two legends, and the
// footer without a page number.
constexpr const char* kRecordedPage = R"(T 0,0 Arial 10 | |
T 0,230 Arial 10 | |
T 0,460 Arial 10 | |
T 0,690 Arial 10 | |
T 0,920 Arial 10 | |
T 4487,920 times new roman 14 |KVT Attendance List|
T 0,1150 Arial 10 | |
T 4740,1242 times new roman 12 |printed on 09-15-21|
T 0,1518 times new roman 12 |__________________________________________________________________________________________|
T 0,1794 times new roman 12 | |
T 0,2070 times new roman 12 | |
T 900,2346 times new roman 14 |List for Stage 1|
T 0,2668 times new roman 12 | |
T 1100,2944 times new roman 12 |PRSNT|
T 1950,2944 times new roman 12 |ABS/EXC|
T 3250,2944 times new roman 12 |N/S|
T 4250,2944 times new roman 12 |NAME|
T 8500,2944 times new roman 12 |PHONE|
T 10000,2944 times new roman 12 |GRADE|
L 1100,3202-10900,3202
T 1300,3220 times new roman 12 |[  ]|
T 2300,3220 times new roman 12 |[  ]|
T 3300,3220 times new roman 12 |[  ]|
T 3840,3220 times new roman 12 |  1. |
T 4250,3220 times new roman 12 |Smith, Anna|
T 8450,3220 times new roman 12 |555-0101      |
T 10050,3220 times new roman 12 |7th smit|
T 1300,3496 times new roman 12 |[  ]|
T 2300,3496 times new roman 12 |[  ]|
T 3300,3496 times new roman 12 |[  ]|
T 3840,3496 times new roman 12 |  2. |
T 4250,3496 times new roman 12 |*Jones, Bob|
T 8450,3496 times new roman 12 |              |
T 10050,3496 times new roman 12 |7th smit|
T 0,3772 times new roman 12 | |
T 0,4048 times new roman 12 | |
T 900,4324 times new roman 14 |List for Saturday School|
T 3645,4324 times new roman 8 | [Direct Admin. Assign.]|
T 0,4508 times new roman 12 | |
T 1100,4784 times new roman 12 |PRSNT|
T 1950,4784 times new roman 12 |ABS/EXC|
T 3250,4784 times new roman 12 |N/S|
T 4250,4784 times new roman 12 |NAME|
T 8500,4784 times new roman 12 |PHONE|
T 10000,4784 times new roman 12 |GRADE|
L 1100,5042-10900,5042
T 1300,5060 times new roman 12 |[  ]|
T 2300,5060 times new roman 12 |[  ]|
T 3300,5060 times new roman 12 |[  ]|
T 3840,5060 times new roman 12 |  1. |
T 4250,5060 times new roman 12 U |Smith, Anna|
T 8450,5060 times new roman 12 |555-0101      |
T 10050,5060 times new roman 12 |7th smit|
T 0,5336 times new roman 12 | |
T 900,5612 times new roman 8 U |Underlined Name|
T 2042,5612 times new roman 8 | Indicates Administrative Assignment|
T 0,5796 times new roman 12 | |
T 0,6072 times new roman 12 |* indicates no slip printed, name repeated today|
L 0,14306-11400,14306
T 0,14386 times new roman 12 |Hill School|
----
)";

// The queue is out of order and names student 1 three times: a stage 1 detention, a z line and a
// direct assignment under A. The page shows the first and last of these, while the z line prints
// no list though it stays in the attendance file.
TEST_F(AttendanceListTest, APageReadsAsRecorded) {
  StudentRecord plain = Owing(1, "S0001").Build();
  plain.SetPhone("555-0101");
  StudentRecord repeated = Owing(1, "S0002").Build();
  repeated.SetName("Jones Bob");
  // The first byte of the flag register is what stars the name: \x02 there prints *Jones, Bob and
  // brings up the legend about a repeated name.
  repeated.SetFlagRegister("\x02?????");
  Put(1, plain);
  Put(2, repeated);
  s().core.site.ConsequenceTable[8][0] = "Saturday School";
  WriteLines(s().fs, "list.dat", {"smitax1002", "smitax1001", "jonezx1001", ConfirmationQueueLine("smit", 'A', 'x', 1)});
  ShowOnScreen();
  PrintDetentionLists(s(), options);
  ASSERT_EQ(Docs().size(), 1u);
  EXPECT_EQ(Text(Docs()[0]), kRecordedPage);
  // Sorting puts digits before capitals and capitals before small letters, so stage lists come
  // first, then A, then z. Within stage 1, record 1 goes ahead of record 2 although Jones would
  // precede Smith by name.
  EXPECT_EQ(t.Lines(kAttendanceFile), (std::vector<std::string>{"1x1001", "1x1002", "Ax1001$", "zx1001"}));
  ExpectScreenStudentKept();
}

// Copies above 12 are not printed; copy 2 alone is headed for the person
// in charge of discipline, on every one of its pages.
TEST_F(AttendanceListTest, CopiesAndTheSecondCopysHeading) {
  QueueStage1(50);  // two pages a copy
  struct Row {
    long asked;
    std::size_t printed;
  };
  for (const Row& row : {Row{0, 0}, Row{1, 1}, Row{3, 3}, Row{15, 12}}) {
    const std::size_t before = Docs().size();
    s().core.site.AttendanceCopies = row.asked;
    PrintDetentionLists(s(), options);
    // Docs() holds the earlier passes too: by the third row one document is already there, so the
    // slice starts at 1 and takes 3.
    const std::vector<PrintedDocument> docs(Docs().begin() + static_cast<std::ptrdiff_t>(before), Docs().end());
    ASSERT_EQ(docs.size(), row.printed) << row.asked;
    for (std::size_t copy = 1; copy <= docs.size(); ++copy) {
      ASSERT_EQ(docs[copy - 1].pages.size(), 2u) << copy;
      for (const PrintedPage& page : docs[copy - 1].pages) {
        // The dump puts bars around a text, so searching with both bars matches the whole run and
        // not a longer one that starts the same way.
        const bool headed = DumpPage(page.drawing).find("|List for Dean|") != std::string::npos;
        EXPECT_EQ(headed, copy == 2) << "copy " << copy << " of " << row.asked;
      }
    }
  }
}

TEST_F(AttendanceListTest, OnlyStudentsBackOnLevelOneListNoOne) {
  Put(1, Owing(1, "S0001").Build());
  WriteLines(s().fs, "list.dat", {BackOnLevelOneLine("smit", 1)});
  s().core.site.AttendanceCopies = 2;
  PrintDetentionLists(s(), options);
  ASSERT_EQ(Docs().size(), 2u);
  for (const PrintedDocument& d : Docs()) {
    ASSERT_EQ(d.pages.size(), 1u);
    const std::string page = Text(d);
    EXPECT_NE(page.find("|KVT Attendance List|"), std::string::npos) << page;
    EXPECT_NE(page.find(std::string("|") + kNoOneOnList + "|"), std::string::npos) << page;
    EXPECT_EQ(page.find("|List for Stage"), std::string::npos) << page;
    EXPECT_NE(page.find("|Hill School|"), std::string::npos) << page;
    EXPECT_EQ(page.find("|page"), std::string::npos) << page;
  }
}

// A list over a page goes on with its heading and its numbering; a list
// that would start low on a page starts on the next; two rows of the same
// title print as one list.
TEST_F(AttendanceListTest, ListBreaksOverPages) {
  const auto pages = [&](const PrintedDocument& d) {
    std::vector<std::string> out;
    for (const PrintedPage& p : d.pages) out.push_back(DumpPage(p.drawing));
    return out;
  };
  QueueStage1(50);
  PrintDetentionLists(s(), options);
  ASSERT_EQ(Docs().size(), 1u);
  std::vector<std::string> two = pages(Docs()[0]);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0].find("|continued next page ...|"), std::string::npos);
  EXPECT_NE(two[0].find("|page  1|"), std::string::npos) << two[0];
  // The closing bar matters: without it the search would also hit "List for Stage 1 continued
  // ...", which page two does carry.
  EXPECT_EQ(two[1].find("|List for Stage 1|"), std::string::npos);
  EXPECT_NE(two[1].find("|List for Stage 1 continued ...|"), std::string::npos) << two[1];
  EXPECT_NE(two[1].find("| 50. |"), std::string::npos) << two[1];
  EXPECT_NE(two[1].find("|page  2|"), std::string::npos) << two[1];

  // 31 rows end the first list below 0.8 of the page: the next list moves on.
  QueueStage1(31);
  // Stage 1 now has 31 students. At the recorded page's spacing, first row at 3220 and 276 for a
  // row, they end near 3220 + 31 * 276 = 11776.
  StudentRecord second = Owing(2, "S0099").Build();
  second.SetName("Zed Zack");
  Put(32, second);
  std::vector<std::string> lines = t.Lines("list.dat");
  lines.push_back(DetentionLine("smit", kOwes | 4, 'x', 32, false));
  WriteLines(s().fs, "list.dat", lines);
  PrintDetentionLists(s(), options);
  ASSERT_EQ(Docs().size(), 2u);
  two = pages(Docs()[1]);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].find("|List for Stage 2|"), std::string::npos);
  // The note is also printed when the first list is finished and it is the next list that moves to
  // page two.
  EXPECT_NE(two[0].find("|continued next page ...|"), std::string::npos);
  EXPECT_NE(two[1].find("|List for Stage 2|"), std::string::npos) << two[1];

  // Rows 1 and 2 now share a title, so the 31 students of one and the single student of the other
  // run on as one list, numbered up to 32 under one heading.
  s().core.site.ConsequenceTable[2][0] = "Stage 1";
  PrintDetentionLists(s(), options);
  ASSERT_EQ(Docs().size(), 3u);
  const std::string one = Text(Docs()[2]);
  EXPECT_EQ(one.find("|List for Stage 1|"), one.rfind("|List for Stage 1|")) << one;
  EXPECT_NE(one.find("| 32. |"), std::string::npos) << one;
}

TEST_F(AttendanceListTest, WithTheOptionYEachListStartsAPage) {
  for (const char* special : {"x", "yx"}) {
    QueueStage1(2);
    StudentRecord second = Owing(2, "S0099").Build();
    second.SetName("Zed Zack");
    Put(3, second);
    std::vector<std::string> lines = t.Lines("list.dat");
    lines.push_back(DetentionLine("smit", kOwes | 4, 'x', 3, false));
    WriteLines(s().fs, "list.dat", lines);
    s().core.kvt.SpecialRequest = special;
    PrintDetentionLists(s(), options);
    const PrintedDocument& d = Docs().back();
    ASSERT_EQ(d.pages.size(), std::string(special) == "yx" ? 2u : 1u) << special;
    const std::string last = DumpPage(d.pages.back().drawing);
    EXPECT_NE(last.find("|List for Stage 2|"), std::string::npos) << special;
    EXPECT_NE(last.find(d.pages.size() == 2 ? "|page  2|" : "|Hill School|"), std::string::npos) << last;
  }
}

// What a row shows besides the name: the staff code of the day's choice
// (or the other one with LunchAsAdvisor), the fifth column, the extra box
// and the flag column, and the day mark of the header.
TEST_F(AttendanceListTest, TheColumnsFollowTheSettings) {
  struct Row {
    const char* what;
    // The defaults describe the plain print, so a case names just what it changes. Designated
    // initializers have to follow this member order.
    bool byRoll = true;
    bool lunchAsAdvisor = false, includeId = false, noPhone = false, extraBox = false, flagColumn = false,
         dayMarks = false;
    std::vector<std::string> shown = {};
    std::vector<std::string> notShown = {};
  };
  // Texts are looked for after the heights have been cut from the dump, so T 8450,3220 times
  // becomes T 8450 times. A text with a position in front checks the column; the bare [  ] could
  // not, since the three standard boxes print it too.
  const Row rows[] = {
      {.what = "by roll", .shown = {"T 10050 times new roman 12 |7th smit|", "|PHONE|", "T 8450 times new roman 12 |555-0101"},
       .notShown = {"|STUID|", "T 900 times new roman 12 |[  ]|", "[A Day]"}},
      {.what = "by advisor", .byRoll = false, .shown = {"|7th jone|"}},
      {.what = "lunch as advisor", .lunchAsAdvisor = true, .shown = {"|7th jone|"}},
      {.what = "IDs", .includeId = true, .noPhone = true, .shown = {"|STUID|", "|S0001     |"}, .notShown = {"|PHONE|"}},
      {.what = "no phone", .noPhone = true, .notShown = {"|PHONE|", "555-0101"}},
      {.what = "extra box and flags", .extraBox = true, .flagColumn = true,
       .shown = {"T 900 times new roman 12 |[  ]|", "T 7300 times new roman 12 |W|"}},
      {.what = "A day", .dayMarks = true, .shown = {"|printed on 09-15-21 [A Day]|"}},
      {.what = "B day", .byRoll = false, .dayMarks = true, .shown = {"|printed on 09-15-21 [B Day]|"}},
  };
  for (const Row& row : rows) {
    StudentRecord r = Owing(1, "S0001").Build();
    r.SetPhone("555-0101");
    // Key ac belongs to jone, the code expected when the list goes by advisor, while smit is
    // expected when it goes by roll; LunchAsAdvisor turns the roll choice into jone as well.
    r.SetAdvisorKey("ac");
    r.SetFlagRegister("W?????");
    Put(1, r);
    WriteLines(s().fs, "list.dat", {"smitax1001"});
    // These settings are switched by whether a file exists. The rows share one program folder, so
    // a marker left by an earlier row has to be removed or it would change the later ones.
    const auto marker = [&](const char* name, bool on) {
      if (on) t.Write(name, "");
      else if (t.Exists(name)) s().fs.Kill(name);
    };
    marker("LunchAsAdvisor", row.lunchAsAdvisor);
    marker("includeID.txt", row.includeId);
    marker("AdayBday", row.dayMarks);
    s().core.kvt.SpecialRequest = row.noPhone ? "px" : "x";
    s().printing.ListExtraBoxOn = row.extraBox;
    s().printing.ListFlagColumnOn = row.flagColumn;
    options.byRoll = row.byRoll;
    const std::size_t before = Docs().size();
    PrintDetentionLists(s(), options);
    ASSERT_EQ(Docs().size(), before + 1) << row.what;
    // Heights left out: the printer keeps the last run's font for the
    // top margin, so they move from row to row.
    const std::string page = std::regex_replace(Text(Docs().back()), std::regex("(T [0-9]+),[0-9]+"), "$1");
    for (const std::string& text : row.shown) EXPECT_NE(page.find(text), std::string::npos) << row.what << ": " << text << "\n" << page;
    for (const std::string& text : row.notShown) EXPECT_EQ(page.find(text), std::string::npos) << row.what << ": " << text;
  }
}

// The web copy: the first copy's lists handed to the renderer as plain
// text, dated pages of other days removed, a partial list's page given
// its dated name, then published.
class AttendanceWebCopy : public AttendanceListTest {
 protected:
  AttendanceWebCopy() {
    std::filesystem::create_directories(t.root() / "web");
    s().core.sharing.WebPath = "c:\\web\\";
    // Records the call and writes a real file, because a partial list's page is renamed after it
    // is rendered and the rename needs something to move. Returning true reports the page as
    // written, which is what lets the publish step follow.
    s().ports.sharing.renderListPage = [this](ProgramState& st, const std::string& page, const WebListPage& content) {
      pages.push_back(page);
      handed.push_back(content);
      WriteAll(st.fs, "c:\\web\\" + page + ".htm", "page");
      return true;
    };
    s().ports.sharing.publishWeb = [this](ProgramState&) { ++published; };
    StudentRecord r = Owing(1, "S0001").Build();
    r.SetName("O'Neil<b> Sam");
    Put(1, r);
    // The second line is a direct assignment to stage 2, so the same student appears on two lists,
    // plain on one and underlined on the other.
    WriteLines(s().fs, "list.dat", {"smitax1001", ConfirmationQueueLine("smit", '2', 'x', 1)});
    s().core.site.AttendanceCopies = 3;
    s().core.site.LevelTitles[1] = "Level One";
  }
  std::vector<std::string> pages;
  std::vector<WebListPage> handed;
  int published = 0;
};

TEST_F(AttendanceWebCopy, TheFirstCopyGoesToTheRendererAsPlainText) {
  PrintDetentionLists(s(), options);
  EXPECT_EQ(Docs().size(), 3u);
  ASSERT_EQ(pages, std::vector<std::string>{"detention"});
  ASSERT_EQ(handed[0].lists.size(), 2u);
  EXPECT_EQ(handed[0].lists[0].title, "List for Stage 1");
  ASSERT_EQ(handed[0].lists[0].rows.size(), 1u);
  const WebListRow& row = handed[0].lists[0].rows[0];
  // The stored name is split at the blank into surname and first name, and the angle brackets come
  // through as typed, so nothing has been escaped before the renderer gets it.
  EXPECT_EQ(row.name, "O'Neil<b>, Sam");
  EXPECT_FALSE(row.underlined);
  EXPECT_EQ(row.staffCode, "smit");
  EXPECT_EQ(row.gradeText, "7th");
  EXPECT_EQ(row.levelTitle, "Level One");
  EXPECT_EQ(handed[0].lists[1].title, "List for Stage 2");
  EXPECT_TRUE(handed[0].lists[1].rows.at(0).underlined);
  EXPECT_EQ(published, 1);
  EXPECT_TRUE(t.Exists("c:\\web\\detention.htm"));
}

TEST_F(AttendanceWebCopy, APartialListTakesItsDatedName) {
  const std::string today = s().core.dj;
  // Three neighbours of the new page: one with another date that must go, one with today's date
  // that must stay although its grade is not ticked, and one without the dated form that must
  // stay.
  t.Write("c:\\web\\7th-detention.AA.htm", "old");
  t.Write("c:\\web\\8th-detention." + today + ".htm", "today's");
  t.Write("c:\\web\\index.htm", "kept");
  options.gradeBoxes = {{"7th", true}, {"8th", false}, {"9th", true}};
  PrintDetentionLists(s(), options);
  EXPECT_FALSE(t.Exists("c:\\web\\detention.htm"));
  EXPECT_EQ(t.Read("c:\\web\\7th - 9th-detention." + today + ".htm"), "page");
  EXPECT_FALSE(t.Exists("c:\\web\\7th-detention.AA.htm"));
  EXPECT_TRUE(t.Exists("c:\\web\\8th-detention." + today + ".htm"));
  EXPECT_TRUE(t.Exists("c:\\web\\index.htm"));
}

TEST_F(AttendanceWebCopy, AStationThatWritesNoPagesStillPrints) {
  // False means no page was written; paper copies come out regardless, and nothing is published.
  s().ports.sharing.renderListPage = [](ProgramState&, const std::string&, const WebListPage&) { return false; };
  PrintDetentionLists(s(), options);
  EXPECT_EQ(Docs().size(), 3u);
  EXPECT_EQ(published, 0);
  s().core.sharing.WebPath.clear();
  // With no web path the renderer must not be asked at all, so a call fails the test; the three
  // further copies bring the total to 6.
  s().ports.sharing.renderListPage = [](ProgramState&, const std::string&, const WebListPage&) {
    ADD_FAILURE() << "no web path, no page";
    return true;
  };
  PrintDetentionLists(s(), options);
  EXPECT_EQ(Docs().size(), 6u);
}

}  // namespace
}  // namespace kvt::test
