// The event count of the "Event Rpts" tab and its two lists: each kind,
// the date window, staff without entries, long code lists and staff
// tables, counts past four digits, breakdowns by number, a looping chain.

#include <gtest/gtest.h>

#include "analysis/events/EventLists.h"
#include "analysis/events/EventTally.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// Students with known entries are put on file, a scan adds the entries up in a tally, and the list
// functions turn that tally into sorted lines and totals. The tally is read as At(item, staff),
// both numbered from 1, with index 0 holding the sums: At(0, 0) is the grand total, At(0, 2) the
// second staff member's and At(3, 0) the third item's. A breakdown works from the same scan by
// number, so one count serves all the lists.
class EventTallyTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    // "jon*" has to come through to the lists with its asterisk, and the closing "zz" row must not
    // be listed.
    s().core.StaffTable = {{"ab", "smi"}, {"cd", "jon*"}, {"ef", "lee"}, {"zz", "zzzz"}};
    s().core.site.InfractionNames = {"Absent", "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    s().core.site.MinorNames = {"Talking", "Late"};
    s().core.site.ConsequenceTable[1][0] = "Lunch detention";
    s().core.site.ConsequenceTable[9][0] = "Saturday school";  // "B"
    s().core.kvt.ContactKinds[1] = "Phone call";
  }
  // Scans from fromAgo days back to toAgo days back, by default the last two weeks up to today.
  // The grades "78A" are fixed, so a test that needs others calls the scan itself.
  EventScan Count(EventTab tab, int fromAgo = 14, int toAgo = 0) {
    EventScanOptions o;
    o.tab = tab;
    o.grades = "78A";
    o.fromCode = Ago(fromAgo);
    o.toCode = Ago(toAgo);
    return ScanEventTallies(s(), o, damaged);
  }
  // Handed to the scan by Count, so a test that wants to answer for a damaged chain must set it
  // before calling Count.
  DamagedChainAsk damaged;
};

// Infractions, traced: "ab" has codes A and 0, "cd" has A, and "qq" is dropped, which makes 3 in
// all with 2 for item 2. Code "A" is item 2 because "0" takes the first position. For direct
// assignments both entries belong to lee, but only one was given "B".
TEST_F(EventTallyTest, EachTabCountsItsOwnKindByStaffAndItem) {
  School({{"Able, Ann", {Entry('D', "ab", 'A', '1', 1), Entry('D', "cd", 'A', '1', 2), Entry('D', "ab", '0', '1', 3),
                         Entry('M', "ab", 'B', ' ', 3), Entry('m', "ab", 'T', ' ', 3), Entry('T', "ab", 'L', '.', 4),
                         Entry('A', "ef", 'C', 'B', 5), Entry('A', "ef", 'D', '1', 5), Entry('C', "cd", '2', '.', 6),
                         Entry('C', "ab", 'x', '.', 6), Entry('D', "qq", 'A', '1', 7)}}});
  // Item is the tally row looked at and itemTotal its sum over all staff; the three names are the
  // sums by staff member.
  const struct {
    EventTab tab;
    long total, smi, jon, lee;
    std::size_t item;
    long itemTotal;
  } cases[] = {
      // Code "0" is in the totals with no item; key "qq" is in no row and counts nowhere.
      {EventTab::Infractions, 3, 2, 1, 0, 2, 2},
      {EventTab::MinorTimeOut, 1, 1, 0, 0, 2, 1},
      // By the consequence given ("B" is row 9), not by the item assigned.
      {EventTab::DirectAssign, 2, 0, 0, 2, 9, 1},
      // A contact digit outside 1..9 counts for its staff member only.
      {EventTab::HomeContact, 2, 1, 1, 0, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(AllStaffCaption(c.tab));
    const EventScan scan = Count(c.tab);
    EXPECT_EQ(scan.tally.At(0, 0), c.total);
    EXPECT_EQ(scan.tally.At(0, 1), c.smi);
    EXPECT_EQ(scan.tally.At(0, 2), c.jon);
    EXPECT_EQ(scan.tally.At(0, 3), c.lee);
    EXPECT_EQ(scan.tally.At(c.item, 0), c.itemTotal);
  }
}

TEST_F(EventTallyTest, TheDateWindowPassesOverNewerAndEndsAtTheFirstOlderEntry) {
  // Able's entries are three days ahead, then 2, 20 and 5 days old. The last lies inside the
  // window but out of date order, which shows that the entry 20 days old really ends the student.
  School({{"Able, Ann",
           {Entry('D', "ab", 'A', '1', -3), Entry('D', "ab", 'B', '1', 2), Entry('D', "ab", 'C', '1', 20),
            Entry('D', "ab", 'D', '1', 5)}},
          {"Baker, Bo", {Entry('D', "cd", 'A', '1', 1)}, '8'},
          {"Carr, Cy", {Entry('D', "cd", 'A', '1', 1)}, 'A'},
          {"Zyyy, End", {}},
          {"Dunn, Di", {Entry('D', "cd", 'A', '1', 1)}}});
  s().core.kvt.GradeCodes = "78A";
  // Only 7 and A are chosen out of the site's three grades, and the window reaches one day past
  // today.
  EventScanOptions o{EventTab::Infractions, "7A", Ago(14), Ago(-1)};
  const EventScan scan = ScanEventTallies(s(), o, nullptr);
  // After the To date: passed over; the entry before From ends Able, so "D" is not
  // counted; Baker's grade is not chosen; nothing after the "Zyyy" record.
  EXPECT_EQ(scan.tally.At(0, 1), 1);
  // An item's number is its place among the codes plus one: "0" is 1, "A" 2, "B" 3 and "D" 5.
  EXPECT_EQ(scan.tally.At(3, 0), 1);  // "B"
  EXPECT_EQ(scan.tally.At(5, 0), 0);  // "D"
  EXPECT_EQ(scan.tally.At(0, 2), 1);  // Carr only
}

// Entries under codes missing from the item list still count for their staff member and in the
// total. Four entries are made here, and the two under "a" and "0" have no line among the items,
// so the lines add up to 2 beside a total of 4.
TEST_F(EventTallyTest, AllStaffListsShowEveryMemberAndTheUpperCaseItems) {
  s().core.site.InfractionCodes = "0ABab";
  s().core.site.InfractionNames = {"Absent", "Alpha", "Bravo", "alpha minor", "bravo minor"};
  School({{"Able, Ann",
           {Entry('D', "ab", 'A', '1', 1), Entry('D', "ab", 'a', '1', 1), Entry('D', "ef", 'B', '1', 1),
            Entry('D', "ef", '0', '1', 1)}}});
  const EventScan scan = Count(EventTab::Infractions);
  const EventLists all = AllStaffLists(s(), scan);
  // Equal counts come in descending order of their codes; "jon*" has none.
  EXPECT_EQ(TextsOf(all.staff), (std::vector<std::string>{"   2 smi", "   2 lee", "   0 jon*"}));
  EXPECT_EQ(TextsOf(all.items), (std::vector<std::string>{"   1 Bravo", "   1 Alpha"}));
  EXPECT_EQ(EntriesText(all.total), " 4 entries");
  // One member's breakdown lists the lower-case codes too.
  const EventLists smi = StaffBreakdown(s(), scan, 1);
  EXPECT_EQ(TextsOf(smi.items),
            (std::vector<std::string>{"   1 alpha minor", "   1 Alpha", "   0 bravo minor", "   0 Bravo"}));
  EXPECT_EQ(smi.total, 2);
  EXPECT_EQ(StaffBreakdownCaption(EventTab::Infractions, "smi"), "Total infractions for smi");
}

TEST_F(EventTallyTest, LongCodeListsAndStaffTablesDropNoOne) {
  std::string codes = "0";
  s().core.site.InfractionNames = {"Absent"};
  for (int i = 0; i < 40; ++i) {
    // Gives the 40 characters from "1" up to "X", none of them lower-case, so they all qualify for
    // the list of all staff. With "0" in front there are 41 codes, and each name carries its own
    // item number.
    codes += static_cast<char>('1' + i);
    s().core.site.InfractionNames.push_back("Item " + std::to_string(i + 2));
  }
  s().core.site.InfractionCodes = codes;
  StaffRows rows;
  // Two-letter keys "aa", "ab" and so on, 26 to each first letter. Row 299 gives 299 / 26 = 11 and
  // a remainder of 13, hence "ln", so no key collides with the closing "zz".
  for (int r = 0; r < 300; ++r) rows.push_back({std::string(1, static_cast<char>('a' + r / 26)) + static_cast<char>('a' + r % 26), "s" + std::to_string(r + 1)});
  rows.push_back({"zz", "zzzz"});
  s().core.StaffTable = rows;
  const std::string lastKey = rows[299].key;
  const char lastCode = codes[40];
  School({{"Able, Ann", {Entry('D', lastKey, lastCode, '1', 1)}}});
  const EventScan scan = Count(EventTab::Infractions);
  // The last code is item 41 and the last member is staff number 300, so a fixed limit below
  // either would lose this entry.
  EXPECT_EQ(scan.tally.At(41, 300), 1);
  const EventLists all = AllStaffLists(s(), scan);
  // 300 and not 301: the closing row is left out.
  ASSERT_EQ(all.staff.size(), 300u);
  EXPECT_EQ(all.staff.front().text, "   1 s300");
  EXPECT_EQ(all.items.front().text, "   1 Item 41");
  EXPECT_EQ(ItemBreakdown(s(), scan, all.items.front().number).staff.front().text, "   1 s300");
}

TEST_F(EventTallyTest, CountsPastFourDigitsWidenTheirFieldAndStillSortByCount) {
  // The tally is filled by hand, without a scan: staff 1 gets 12345 contacts and staff 2 gets
  // 9999, all under item 2.
  EventScan scan{EventTab::HomeContact, EventTally(10, 4), false};
  for (int i = 0; i < 12345; ++i) scan.tally.Count(2, 1);
  for (int i = 0; i < 9999; ++i) scan.tally.Count(2, 2);
  const EventLists all = AllStaffLists(s(), scan);
  // As text "9999" would sort above "12345", so the order has to come from the numbers and not
  // from the finished lines.
  EXPECT_EQ(TextsOf(all.staff), (std::vector<std::string>{"12345 smi", "9999 jon*", "   0 lee"}));
  EXPECT_EQ(TallyLineText(7, "Fighting"), "   7 Fighting");
  // The sign takes one of the four places.
  EXPECT_EQ(TallyLineText(-3, "x"), "  -3 x");
}

TEST_F(EventTallyTest, ABreakdownReadsItsItemByNumberWhenTwoItemsShareAName) {
  s().core.site.ConsequenceTable[2][0] = "Lunch detention";  // the same name as row 1
  School({{"Able, Ann", {Entry('A', "ab", 'C', '2', 1), Entry('A', "cd", 'C', '2', 1), Entry('A', "ab", 'C', '1', 1)}}});
  const EventScan scan = Count(EventTab::DirectAssign);
  const EventLists all = AllStaffLists(s(), scan);
  ASSERT_EQ(all.items[0].name, "Lunch detention");
  // Row 2 leads with two entries against one for row 1. Both lines read "Lunch detention", so only
  // the number tells a breakdown which row was meant.
  EXPECT_EQ(all.items[0].number, 2u);
  EXPECT_EQ(TextsOf(ItemBreakdown(s(), scan, all.items[0].number).staff),
            (std::vector<std::string>{"   1 smi", "   1 jon*", "   0 lee"}));
  // The other line of the same name leads to row 1 and its single entry, not to the three of both
  // rows together.
  EXPECT_EQ(ItemBreakdown(s(), scan, all.items[1].number).total, 1);
}

TEST_F(EventTallyTest, ALoopingChainCountsWhatWasReadAndAsksWhetherToGoOn) {
  // Record 2 links to 3 and 3 back to 2. Able's own entry and one from each record make three for
  // smi, with no record counted twice.
  Extension(2, {Entry('D', "ab", 'A', '1', 2), "EXTE0003"});
  Extension(3, {Entry('D', "ab", 'B', '1', 3), "EXTE0002"});
  School({{"Able, Ann", {Entry('D', "ab", 'A', '1', 1), "EXTE0002"}}, {"Baker, Bo", {Entry('D', "cd", 'A', '1', 1)}}});
  std::vector<std::uint32_t> asked;
  // Starts as Complete, so Cycle can only have come from the call.
  ChainEnd end = ChainEnd::Complete;
  damaged = [&](std::uint32_t n, const ChainWalk& w) {
    asked.push_back(n);
    end = w.end;
    return DamagedAnswer::GoOn;
  };
  EventScan scan = Count(EventTab::Infractions);
  // Asked once, about student 1; Baker's chain is sound and raises no question.
  EXPECT_EQ(asked, std::vector<std::uint32_t>{1});
  EXPECT_EQ(end, ChainEnd::Cycle);
  EXPECT_EQ(scan.tally.At(0, 1), 3);
  // After GoOn the scan continues with the next student, so Baker's entry is counted.
  EXPECT_EQ(scan.tally.At(0, 2), 1);
  EXPECT_FALSE(scan.cancelled);

  // The same file with the other answer: the scan breaks off at Able and reports itself as
  // cancelled.
  damaged = [](std::uint32_t, const ChainWalk&) { return DamagedAnswer::Cancel; };
  scan = Count(EventTab::Infractions);
  EXPECT_TRUE(scan.cancelled);
  EXPECT_EQ(scan.tally.At(0, 2), 0);  // Baker not reached
}

}  // namespace
}  // namespace kvt::test
