// The custom data tool's collection, its "n/a" lines, the grid's steps,
// the title lines, the snapshots and the output, on the small school.

#include <gtest/gtest.h>

#include "analysis/custom/CollectData.h"
#include "analysis/custom/CustomOutput.h"
#include "analysis/custom/GridClicks.h"
#include "analysis/custom/SimulateData.h"
#include "analysis/custom/TnLFolders.h"
#include "core/records/EntryDescription.h"
#include "core/records/HistoryChain.h"
#include "core/services/Text.h"
#include "platform/fs/TextFile.h"
#include "platform/print/PageDump.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// Joins student records with time-and-location text files and checks what comes out at every later
// stage. School and Extension put the histories on file, TnL writes the text file of one student
// ID, and CollectCustomData turns a line into a row when its text before the first TAB is an entry
// of that student's history. Those rows then go to the sorts, clicks, snapshots, printed report
// and CSV lines. Records and files have to be written before a collection, which reads both.
class CustomDataTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    // The key "qq", which some entries below carry, has no line in this table, so their staff cell
    // falls back to the marked key.
    s().core.StaffTable = {{"ab", "smi"}, {"cd", "jon"}, {"zz", "zzzz"}};
  }
  std::string Folder() { return SharedTnLFolder(s()); }
  // Makes the folder first, so a test that needs it missing or empty must check that before its
  // first call here. Each line gets its CR LF here, so a torn line passed in lacks fields but
  // still has its ending; a line without an ending has to be written through t.Write.
  void TnL(const std::string& id, const std::vector<std::string>& lines) {
    MakeFolderUnlessThere(s().fs, FolderPathOf(Folder()));
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    t.Write(Folder() + id + ".txt", bytes);
  }
  std::string Lines(const std::string& id) { return t.Read(Folder() + id + ".txt"); }
  static std::vector<std::string> Column(const CustomRows& rows, int col) {
    std::vector<std::string> out;
    for (const CustomRow& r : rows) out.push_back(r.cells[static_cast<std::size_t>(col)]);
    return out;
  }
  // Follows the chain from record n into its extension records, so entries that moved to an
  // extension still count. The callback returns true to go on to the next entry, and the texts are
  // copied out so that a list taken before a change can be compared with one taken after it.
  std::vector<std::string> HistoryOf(std::uint32_t n) {
    std::vector<std::string> out;
    WalkHistoryChain(s(), OnFile(n), [&](const HistoryEntry& e, const EntryPlace&) {
      out.emplace_back(e.Text());
      return true;
    });
    return out;
  }
};

// The sort key puts the half of the day in front so that plain text order is time order: AM, then
// MM for the noon hour, then PM, then ZZZZ for n/a. "12:10 PM" gives "MM12:10 " and "01:05 PM"
// gives "PM01:05 ", and M sorts before P although 12 is greater than 01.
TEST(CustomRowTexts, TimesKeysGendersAndWeekdays) {
  struct Case {
    const char* typed;
    const char* shown;
    const char* key;
  };
  for (const Case& c : {Case{"9:30 AM", "09:30 AM", "AM09:30 "}, Case{"12:10 PM", "12:10 PM", "MM12:10 "},
                        Case{"01:05 PM", "01:05 PM", "PM01:05 "}, Case{"", "n/a", "ZZZZ"}, Case{"  ", "n/a", "ZZZZ"},
                        Case{"n/a", "n/a", "ZZZZ"}, Case{"Lunch", "Lunch", "Lunch"}}) {
    EXPECT_EQ(ShownTime(c.typed), c.shown) << c.typed;
    EXPECT_EQ(TimeSortKey(ShownTime(c.typed)), c.key) << c.typed;
  }
  EXPECT_LT(TimeSortKey("11:59 AM"), TimeSortKey("12:10 PM"));
  EXPECT_LT(TimeSortKey("12:10 PM"), TimeSortKey("01:05 PM"));
  EXPECT_LT(TimeSortKey("01:05 PM"), TimeSortKey("n/a"));
  // The letter counts wherever it stands among the question marks: M is in the last place here and
  // F in the first, while the fixtures below put F last. A letter that is neither is shown as it
  // is.
  for (const auto& [flags, gender] : std::vector<std::pair<std::string, std::string>>{
           {"?????M", "Male"}, {"F?????", "Female"}, {"??????", "?"}, {"?????X", "X"}}) {
    EXPECT_EQ(GenderText(flags), gender) << flags;
  }
  // Turning a weekday into its sortable number and back must give the same letters for all seven
  // days. Day 0 is out of range and gives "Err", which DaysToNum hands through unchanged.
  for (int d = 1; d <= 7; ++d) EXPECT_EQ(NumsToDays(DaysToNum(WeekdayLetters(d))), WeekdayLetters(d));
  EXPECT_EQ(WeekdayLetters(0), "Err");
  EXPECT_EQ(DaysToNum("Err"), "Err");
}

TEST_F(CustomDataTest, EachEntryGivesOneRowWithItsFirstLineJoinedWithItsStudent) {
  // The number after the item letter counts days back from Sep 15, so 'B' with 0 is dated 09-15.
  // Best's own history holds D and then "EXTE0002", which leads to the extension written below; F
  // can be matched only if the collection follows that link.
  School({{"Abel Ann", {Inf('B', 0, '1', "ab"), Minor('T', 1), Inf('C', 2, '1', "qq")}, '8', "?????F"},
          {"Best Bo", {Inf('D', 3), "EXTE0002"}},
          {"Cole Cy", {Inf('E', 4)}}});
  Extension(2, {Inf('F', 5)});
  // Of these six lines just the first becomes an infraction row. The second repeats an entry that
  // already has its row, the minor belongs to the other collection, A matches nothing in the
  // history, and the last two lack the TABs that part entry, time and location.
  TnL("S1", {Inf('B', 0, '1', "ab") + "\t9:30 AM\tGym",     // the real line first
             Inf('B', 0, '1', "ab") + "\tn/a\tn/a",         // simulated later: no second row
             Minor('T', 1) + "\t10:00 AM\tHall",            // another kind
             Inf('A', 9) + "\t11:00 AM\tHall",              // no longer in the history
             Inf('C', 2, '1', "qq") + "\t12:10 PM",         // torn: no second TAB
             "short"});
  // Two TABs with nothing after them are a whole line with blank fields, so F gets a row that
  // shows n/a for both, unlike the torn line of S1.
  TnL("S2", {Inf('F', 5) + "\t\t", Inf('D', 3) + "\t01:05 PM\tRoom 12"});
  TnL("S9", {Inf('E', 4) + "\t9:00 AM\tGym"});  // nobody's ID
  const Collection c = CollectCustomData(s(), Folder(), CustomKind::Infractions);
  ASSERT_EQ(c.outcome, CollectOutcome::Rows);
  ASSERT_EQ(c.rows.size(), 3u);
  const CustomRow& ann = c.rows[0];
  // The cells stand in column order, from the padded row number to the time key and the record
  // number. Ethnicity takes the row's own value, so this comparison says nothing about it. The
  // typed "9:30 AM" appears twice, as the shown "09:30 AM" and as the key "AM09:30 ".
  const std::array<std::string, kCustomCols> expected = {
      "    1", "Abel, Ann", "W", "09-15", "smi ", "B " + EntryDescription(s(), HistoryEntry(Inf('B', 0)), 'B'),
      "09:30 AM", "Gym", "8", ann.cells[kCustomEthnic], "Female", "AM09:30 ", "1"};
  EXPECT_EQ(ann.cells, expected);
  EXPECT_EQ(ann.studentId, "S1");
  EXPECT_EQ(Column(c.rows, kCustomName), (std::vector<std::string>{"Abel, Ann", "Best, Bo", "Best, Bo"}));
  EXPECT_EQ(Column(c.rows, kCustomTime), (std::vector<std::string>{"09:30 AM", "n/a", "01:05 PM"})) << "the extension's entry too";
  EXPECT_EQ(Column(c.rows, kCustomLocation), (std::vector<std::string>{"Gym", "n/a", "Room 12"}));
  EXPECT_EQ(Column(c.rows, kCustomRowNo), (std::vector<std::string>{"    1", "    2", "    3"}));
  const Collection minors = CollectCustomData(s(), Folder(), CustomKind::Minors);
  ASSERT_EQ(minors.rows.size(), 1u);
  EXPECT_EQ(minors.rows[0].cells[kCustomLocation], "Hall");
}

TEST_F(CustomDataTest, AnUnknownStaffKeyIsMarkedAndTheLowerRecordOfAnIdWins) {
  School({{"Abel Ann", {Inf('B', 0, '1', "qq")}}, {"Abel Twin", {Inf('B', 0, '1', "qq")}}});
  // OnFile gives a record to work on, and the changed ID counts only once its bytes are written
  // back. From then on records 1 and 2 both hold S1 and the same entry, yet the one line gives one
  // row, with record number 1.
  StudentRecord twin = OnFile(2);
  twin.SetStudentID("S1");
  s().core.studentFile.Write(2, twin.Bytes());
  TnL("S1", {Inf('B', 0, '1', "qq") + "\tn/a\tn/a"});
  const Collection c = CollectCustomData(s(), Folder(), CustomKind::Infractions);
  ASSERT_EQ(c.rows.size(), 1u);
  EXPECT_EQ(c.rows[0].cells[kCustomStaff], "!qq!");
  EXPECT_EQ(c.rows[0].cells[kCustomRecordNo], "1");
}

// The steps build on each other, so their order matters: no folder, then an empty folder, then a
// folder with just the two pick lists, then one with a student's file. The lists do not count as
// student data, which is why the third outcome differs from both the second and the last.
TEST_F(CustomDataTest, TheOutcomeSaysWhetherThereWasAFolderAFileOrARow) {
  School({{"Abel Ann", {Inf('B', 0)}}});
  EXPECT_EQ(CollectCustomData(s(), Folder(), CustomKind::Infractions).outcome, CollectOutcome::NoFolder);
  MakeFolderUnlessThere(s().fs, FolderPathOf(Folder()));
  EXPECT_EQ(CollectCustomData(s(), Folder(), CustomKind::Infractions).outcome, CollectOutcome::NoData);
  t.Write(Folder() + kTnLTimesList, "9:30 AM\r\n");
  t.Write(Folder() + kTnLLocationsList, "Gym\r\n");
  EXPECT_EQ(CollectCustomData(s(), Folder(), CustomKind::Infractions).outcome, CollectOutcome::NeverWasData);
  TnL("S1", {Inf('B', 0) + "\tn/a\tn/a"});
  const Collection one = CollectCustomData(s(), Folder(), CustomKind::Infractions);
  EXPECT_EQ(one.outcome, CollectOutcome::Rows);
  EXPECT_EQ(one.rows.size(), 1u);
}

TEST_F(CustomDataTest, SimulatedLinesGoAfterTheRealOnesAndAFullHistoryIsExtendedFirst) {
  School({{"Abel Ann", {Inf('B', 0), Minor('T', 1), Extra('C', 1), Inf('C', 2)}},
          {"Best Bo", NumberedEntries(22, 1)},
          {"Cole Cy", {Inf('D', 3)}}});
  StudentRecord noId = OnFile(3);
  // A blank ID gives no file name. Cole's entry is therefore passed over, and the check for a file
  // called just ".txt" makes sure that the blanks were not trimmed into one.
  noId.SetStudentID("   ");
  s().core.studentFile.Write(3, noId.Bytes());
  TnL("S1", {Inf('B', 0) + "\t9:30 AM\tGym"});
  // This line has no CR LF. The run must end it before adding its own, or the first n/a line would
  // be glued to the torn one and both would be lost; the expected bytes show "\t10" closed by a
  // line end.
  t.Write(Folder() + "S1.txt", t.Read(Folder() + "S1.txt") + Inf('A', 9) + "\t10");  // a line a crash cut short
  // Has to be read before the run, because the run writes record 2 anew. The list taken afterwards
  // must be equal in content and order, which shows that moving entries to an extension dropped
  // and doubled nothing.
  const std::vector<std::string> before = HistoryOf(2);
  ASSERT_FALSE(HoldsChar(OnFile(2).HistoryView(), '/')) << "the fixture's history is full";
  const SimulateResult r = SimulateData(s(), Folder(), CustomKind::Infractions);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(Lines("S1"), Inf('B', 0) + "\t9:30 AM\tGym\r\n" + Inf('A', 9) + "\t10\r\n" + Inf('B', 0) +
                             "\tn/a\tn/a\r\n" + Inf('C', 2) + "\tn/a\tn/a\r\n");
  EXPECT_TRUE(HoldsChar(OnFile(2).HistoryView(), '/')) << "extended and written back";
  std::vector<std::string> after = HistoryOf(2);
  EXPECT_EQ(after, before) << "every entry kept, none twice";
  EXPECT_FALSE(s().fs.FileExists(Folder() + ".txt"));
  const Collection c = CollectCustomData(s(), Folder(), CustomKind::Infractions);
  ASSERT_GE(c.rows.size(), 2u);
  EXPECT_EQ(c.rows[1].cells[kCustomTime], "09:30 AM") << "the real line wins";
  // Abel has two infractions, B and C, and Best has 22. The S1 file holds two lines for B, the
  // real one and the n/a one after it, and they still make one row.
  EXPECT_EQ(c.rows.size(), 2u + 22u) << "one row an entry, none for the second line";
  const SimulateResult minors = SimulateData(s(), PullTnLFolder(s()), CustomKind::Minors);
  EXPECT_EQ(t.Read(PullTnLFolder(s()) + "S1.txt"), Minor('T', 1) + "\tn/a\tn/a\r\n") << "no extra-code entry";
  EXPECT_EQ(minors.files, 1u);
}

TEST_F(CustomDataTest, AnIdThatCannotNameAFileIsPassedOverAndTold) {
  School({{"Abel Ann", {Inf('B', 0)}}, {"Best Bo", {Inf('B', 0)}}, {"Cole Cy", {Inf('B', 0)}}});
  // The first ID would lead out of the folder if it were joined to a path, and the second is a
  // device name on Windows. Neither may become a file. The run goes on to the third student, and
  // both refused IDs share a single notice.
  for (const auto& [n, id] : std::vector<std::pair<std::uint32_t, std::string>>{{1, "..\\..\\x"}, {2, "CON"}}) {
    StudentRecord r = OnFile(n);
    r.SetStudentID(id);
    s().core.studentFile.Write(n, r.Bytes());
  }
  notices.clear();
  const SimulateResult r = SimulateData(s(), Folder(), CustomKind::Infractions);
  EXPECT_EQ(r.refused, (std::vector<std::string>{"..\\..\\x", "CON"}));
  EXPECT_EQ(s().fs.List(Folder() + "*"), (std::vector<std::string>{"S3.txt"}));
  EXPECT_FALSE(s().fs.FileExists("x.txt"));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("CON"), std::string::npos);
}

class CustomStepsTest : public CustomDataTest {
 protected:
  void SetUp() override {
    CustomDataTest::SetUp();
    // Sep 15 (W), Oct 4 (M), Jan 10 (M) and Jun 1 (Tu): a school year across two calendar years.
    School({{"Abel Ann", {Inf('B', 0), Inf('C', -19)}, '7', "?????F"},
            {"Best Bo", {Inf('B', -117, '1', "cd"), Inf('D', -259)}, '8', "?????M"}});
    TnL("S1", {Inf('B', 0) + "\t12:10 PM\tGym", Inf('C', -19) + "\t9:30 AM\tHall"});
    TnL("S2", {Inf('B', -117, '1', "cd") + "\tn/a\tn/a", Inf('D', -259) + "\t01:05 PM\tGym"});
    Collection c = CollectCustomData(s(), Folder(), CustomKind::Infractions);
    shown = {kGraphTitleStart, OpeningTitleLines(s(), c.rows), c.rows};
  }
  // Finds a row by its date, which works because the four dates differ. Row numbers cannot be
  // fixed in the tables below, since sorts and filters move the rows. An unknown date gives -1.
  int RowOf(const std::string& date) {
    for (std::size_t r = 0; r < shown.rows.size(); ++r)
      if (shown.rows[r].cells[kCustomDate] == date) return static_cast<int>(r);
    return -1;
  }
  Snapshot shown;
};

TEST_F(CustomStepsTest, SortsFollowTheSchoolYearTheWeekAndTheDay) {
  EXPECT_EQ(shown.titles[kTitleDates], "09-15 ... 06-01");
  EXPECT_EQ(shown.titles[kTitleTimes], "09:30 AM ... 01:05 PM") << "n/a takes no part";
  struct Case {
    int col;
    bool descending;
    std::vector<std::string> dates;
  };
  // Each case sorts what the case before left, not the opening order. By date the school year
  // rules, so 01-10 follows 10-04 although its text is smaller. By day the two Mondays come first.
  // By time key n/a comes last, which puts 01-10 at the end.
  for (const Case& c : {Case{kCustomDate, false, {"09-15", "10-04", "01-10", "06-01"}},
                        Case{kCustomDate, true, {"06-01", "01-10", "10-04", "09-15"}},
                        Case{kCustomDay, false, {"10-04", "01-10", "09-15", "06-01"}},
                        Case{kCustomTimeKey, false, {"10-04", "09-15", "06-01", "01-10"}},
                        Case{kCustomName, true, {"06-01", "01-10", "09-15", "10-04"}}}) {
    SortRows(s(), shown.rows, c.col, c.descending);
    EXPECT_EQ(Column(shown.rows, kCustomDate), c.dates) << c.col << (c.descending ? " descending" : "");
    EXPECT_EQ(Column(shown.rows, kCustomRowNo).front(), "    1");
  }
}

TEST_F(CustomStepsTest, TheFilterTable) {
  // span is empty where the click itself filters; with a date or time the click just asks, and the
  // rows go when ChooseSpan gets the answer. An empty graph means that the graph title is not
  // checked in that case.
  struct Case {
    const char* what;
    int col;
    std::string value;  // the cell clicked, by its date
    ClickAction action;
    std::optional<TrimMatch> span;
    std::vector<std::string> dates;  // left, in the order shown
    int titleLine;
    std::string title;
    std::string graph;
  };
  const std::string all = "09-15 ... 06-01";
  // Excluding shows the same title line as limiting, and the minus sign in the graph title tells
  // them apart. From 12:10 PM on, the n/a row stays because its key ZZZZ sorts last, but the title
  // still ends at 01:05 PM. Up to 12:10 PM the same row goes.
  const std::vector<Case> cases = {
      {"limit to a student", kCustomName, "09-15", ClickAction::Limit, {}, {"10-04", "09-15"}, kTitleStudents,
       "Abel, Ann", kGraphTitleStart + std::string(" Abel, Ann")},
      {"exclude a student", kCustomName, "09-15", ClickAction::Exclude, {}, {"01-10", "06-01"}, kTitleStudents,
       "Abel, Ann", kGraphTitleStart + std::string(" -Abel, Ann")},
      {"limit to a staff member", kCustomStaff, "01-10", ClickAction::Limit, {}, {"01-10"}, kTitleStaff, "jon ", ""},
      {"exclude an item", kCustomItem, "09-15", ClickAction::Exclude, {}, {"10-04", "06-01"}, kTitleItems, "B",
       kGraphTitleStart + std::string(" Infraction -B")},
      {"limit to a location", kCustomLocation, "09-15", ClickAction::Limit, {}, {"09-15", "06-01"}, kTitleLocations,
       "Gym", ""},
      {"exclude a gender", kCustomGender, "09-15", ClickAction::Exclude, {}, {"01-10", "06-01"}, kTitleGender, "Female",
       ""},
      {"dates from a day on", kCustomDate, "10-04", ClickAction::Limit, TrimMatch::AtOrAfter,
       {"10-04", "01-10", "06-01"}, kTitleDates, "10-04 ... 06-01", ""},
      {"dates up to a day", kCustomDate, "01-10", ClickAction::Limit, TrimMatch::AtOrBefore,
       {"09-15", "10-04", "01-10"}, kTitleDates, "09-15 ... 01-10", ""},
      {"only that day", kCustomDate, "01-10", ClickAction::Limit, TrimMatch::Equal, {"01-10"}, kTitleDates, "01-10", ""},
      {"times from noon on", kCustomTime, "09-15", ClickAction::Limit, TrimMatch::AtOrAfter, {"09-15", "06-01", "01-10"},
       kTitleTimes, "12:10 PM ... 01:05 PM", ""},
      {"times up to noon", kCustomTime, "09-15", ClickAction::Limit, TrimMatch::AtOrBefore, {"10-04", "09-15"},
       kTitleTimes, "09:30 AM ... 12:10 PM", ""},
  };
  const Snapshot start = shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filters add up from click to click, so every case starts again from the same rows and
    // titles.
    shown = start;
    const ClickResult r = ClickCell(s(), shown, RowOf(c.value), c.col, c.action, false);
    EXPECT_TRUE(r.step);
    EXPECT_EQ(r.viewRecord, c.col == kCustomName && c.action == ClickAction::Limit);
    ASSERT_EQ(r.span.has_value(), c.span.has_value());
    if (r.span) ChooseSpan(s(), shown, *r.span, *c.span);
    EXPECT_EQ(Column(shown.rows, kCustomDate), c.dates);
    EXPECT_EQ(shown.titles[static_cast<std::size_t>(c.titleLine)], c.title);
    if (!c.graph.empty()) {
      EXPECT_EQ(shown.graphTitle, c.graph);
    }
    EXPECT_EQ(Column(shown.rows, kCustomRowNo).back(), std::string(4, ' ') + std::to_string(c.dates.size()));
  }
}

TEST_F(CustomStepsTest, AStepThatWouldRemoveEveryRowChangesNothingAndIsTold) {
  // Limiting to the first row's grade leaves one grade in the grid, so excluding that grade next
  // would leave nothing. That second click must be refused before it touches rows or titles.
  ClickCell(s(), shown, 0, kCustomGrade, ClickAction::Limit, false);
  const Snapshot before = shown;
  notices.clear();
  const ClickResult r = ClickCell(s(), shown, 0, kCustomGrade, ClickAction::Exclude, false);
  EXPECT_FALSE(r.step);
  EXPECT_EQ(shown, before) << "rows, title line and graph title alike";
  EXPECT_EQ(notices, (std::vector<std::string>{"KVT|That choice will remove all of the items!"}));
  const ClickResult edited = ClickCell(s(), shown, 0, kCustomTimeKey, ClickAction::Limit, true);
  EXPECT_TRUE(edited.step);
  EXPECT_EQ(shown, before) << "a typed graph title takes no crumb; column 11 trims nothing";
}

TEST_F(CustomStepsTest, ASnapshotReadsBackAndLeavesOutWhatIsNotARowOfThisFile) {
  std::vector<std::string> lines = SnapshotLines(shown);
  ASSERT_EQ(lines.size(), 1u + kTitleLines + 4);
  auto read = ParseSnapshot(lines, s().core.StudentCount);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->snap, shown);
  EXPECT_EQ(read->linesLeftOut, 0u);
  std::string hostile = lines.back();
  // The record number stands just before the student ID at the end of a line, so rfind hits it and
  // not an earlier cell. With two students on file 3 is past the end. The next two lines are made
  // from the line added last, turning 3 into -1 and then into 0.
  lines.push_back(hostile.replace(hostile.rfind("\t2\t"), 3, "\t3\t"));  // past j
  lines.push_back(std::string(lines.back()).replace(lines.back().rfind("\t3\t"), 3, "\t-1\t"));
  lines.push_back(std::string(lines.back()).replace(lines.back().rfind("\t-1\t"), 4, "\t0\t"));
  lines.push_back("torn\tline");
  lines.push_back(lines[11] + "\textra");
  read = ParseSnapshot(lines, s().core.StudentCount);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->snap.rows, shown.rows);
  EXPECT_EQ(read->linesLeftOut, 5u);
  EXPECT_FALSE(ParseSnapshot({"title", "only"}, 2));
}

TEST(CustomPages, PagesEstimatesAndTheCutItem) {
  struct Case {
    std::size_t rows;
    std::vector<std::size_t> ends;
    int estimate;
  };
  // The ends are indexes of the last row on each page. A page takes 40 rows, but the last may take
  // 42, so 82 rows fill two pages and 84 need a third for four rows. The estimate is reckoned
  // apart from that: 43 rows print on two pages and are estimated as one.
  for (const Case& c : {Case{1, {0}, 0}, Case{42, {41}, 1}, Case{43, {39, 42}, 1}, Case{82, {39, 81}, 2},
                        Case{84, {39, 79, 83}, 2}, Case{200, {39, 79, 119, 159, 199}, 5},
                        Case{205, {39, 79, 119, 159, 199, 204}, 6}}) {
    EXPECT_EQ(PageEnds(c.rows), c.ends) << c.rows;
    EXPECT_EQ(EstimatedPages(c.rows), c.estimate) << c.rows;
  }
  EXPECT_TRUE(PageEnds(0).empty());
  const auto width = [](const std::string& t) { return 100.0 * static_cast<double>(t.size()); };  // 47 fit
  EXPECT_EQ(FittedItem(std::string(42, 'x'), width), std::string(42, 'x'));
  EXPECT_EQ(FittedItem(std::string(43, 'x'), width), std::string(43, 'x') + "...");
  EXPECT_EQ(FittedItem(std::string(60, 'x'), width), std::string(43, 'x') + "...");
}

TEST_F(CustomDataTest, LongReportsBreakWithContinuedAndNumberTheirPagesAndAskFirstPastFive) {
  const auto rowsOf = [](std::size_t n) {
    CustomRows rows(n);
    for (CustomRow& r : rows) r.cells[kCustomItem] = "B Talking";
    NumberRows(rows);
    return rows;
  };
  s().core.School = "Lincoln Middle";
  ASSERT_TRUE(PrintCustomReport(s(), rowsOf(43)));
  const auto& docs = t.host().PrintedDocuments();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_EQ(docs[0].pages.size(), 2u);
  const std::string first = DumpPage(docs[0].pages[0].drawing), second = DumpPage(docs[0].pages[1].drawing);
  EXPECT_NE(first.find("|continued...|"), std::string::npos);
  EXPECT_NE(first.find("|page 1|"), std::string::npos);
  EXPECT_NE(first.find("|   40|"), std::string::npos);
  EXPECT_EQ(first.find("|   41|"), std::string::npos);
  EXPECT_EQ(second.find("|continued...|"), std::string::npos);
  EXPECT_NE(second.find("|page 2|"), std::string::npos);
  EXPECT_NE(second.find("|   43|"), std::string::npos);
  EXPECT_NE(second.find("|Custom Data Report|"), std::string::npos) << "each page has its heading";
  notices.clear();
  // From here on every question is answered No. The 200-row report below can therefore return true
  // only if it asked nothing: it is estimated at 5 pages, while 205 rows are estimated at 6.
  t.host().SetMessageResponder([this](const ui::MessageRequest& q) {
    notices.push_back(q.title + "|" + q.prompt);
    return std::optional<ui::MsgResult>(ui::MsgResult::No);
  });
  EXPECT_FALSE(PrintCustomReport(s(), rowsOf(205)));
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "Is this what you want to do?|Your are about to print 6 pages. Are you sure you want to do this?"}));
  EXPECT_EQ(t.host().PrintedDocuments().size(), 1u) << "declined: nothing printed";
  EXPECT_TRUE(PrintCustomReport(s(), rowsOf(200))) << "5 pages ask nothing";
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(t.host().PrintedDocuments().size(), 2u);
}

// Row number, time key and record number stay out of the export. Quotes inside a cell are doubled,
// and a cell that starts like a formula gets an apostrophe in front. The ID is written without
// quotes but is guarded the same way, so "-5+x" becomes "'-5+x".
TEST(CustomCsv, TheIdThenTenQuotedCellsEachFormulaSafe) {
  CustomRow row;
  row.cells = {"    1", "Abel, Ann", "W", "09-15", "smi", "B Talking \"loud\"", "09:30 AM", "=HYPERLINK(\"x\")",
               "8", "W", "Female", "AM09:30 ", "1"};
  row.studentId = "S1";
  EXPECT_EQ(CustomCsvLines({row}, CsvFormulas::Guarded),
            (std::vector<std::string>{"S1,\"Abel, Ann\",\"W\",\"09-15\",\"smi\",\"B Talking \"\"loud\"\"\",\"09:30 "
                                      "AM\",\"'=HYPERLINK(\"\"x\"\")\",\"8\",\"W\",\"Female\""}));
  row.studentId = "-5+x";
  EXPECT_EQ(CustomCsvLines({row}, CsvFormulas::Guarded)[0].substr(0, 6), "'-5+x,");
}

}  // namespace
}  // namespace kvt::test
