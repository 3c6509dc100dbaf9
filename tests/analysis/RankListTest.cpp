// The rank list on a small school: the weight of each kind inside the date
// window, Bravo points subtracted or alone, the order with ties and a
// negative total, the Top and Max cuts, the grades, flags and placeholder
// records it leaves out, and the record buffer it never touches.

#include <gtest/gtest.h>

#include "analysis/CountLines.h"
#include "analysis/RankList.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

// Build hands BuildRankList the question about withdrawn students as a callback and counts how
// often it is asked. The cases use either RankTotal on one record or Build on a whole school, and
// compare the finished lines.
class RankListTest : public AnalysisTest {
 protected:
  RankLists Build(const RankOptions& o, bool includeWithdrawn = false) {
    return BuildRankList(s(), o, [&] {
      ++withdrawnAsked;
      return includeWithdrawn;
    });
  }
  int withdrawnAsked = 0;
};

TEST_F(RankListTest, TotalsWeighEachKindInsideTheWindow) {
  // The cap is what an extra code A weighs in these cases, here 2. The assignment case expects 0 +
  // 5 + 10 + 15, where 10 and 15 lie one above the two level limits set here.
  s().core.site.ExtraCodeCap = 2;
  s().core.site.LevelTwoMax = 9;
  s().core.site.LevelThreeMax = 14;
  // Infractions weigh by letter: A is 1, B is 2 and C is 3. So B less three Bravo points gives 2 -
  // 3 = -1. In the last case F lies 20 days back, before the window, and ends the count, so the A
  // behind it is lost although its own day is inside.
  const struct {
    const char* what;
    std::vector<std::string> history;
    bool subtract, bravoOnly;
    std::string special;
    long total;
  } cases[] = {
      {"infraction, minor and extra codes", {Inf('C', 1), Minor('L', 2), Extra('A', 3), "mabT ." + Ago(3)}, false, false, "x", 3 + 2 + 2 + 2},
      {"codes outside the tables add nothing", {Inf('Z', 1), Minor('Q', 1), Extra('Z', 1)}, false, false, "x", 0},
      {"assignments by degree", {Direct('1', 1), Direct('2', 1), Direct('3', 1), Direct('4', 1), Direct('7', 1)}, false, false, "x", 0 + 5 + 10 + 15},
      {"degree 2 with the k option", {Direct('2', 1)}, false, false, "xk", 1},
      {"Bravo points are passed over by default", {Inf('B', 1), Bravo('3', 1)}, false, false, "x", 2},
      {"Bravo points subtracted: a negative total", {Inf('B', 1), Bravo('3', 2)}, true, false, "x", -1},
      {"Bravo points alone", {Inf('F', 1), Bravo('3', 1), Bravo('2', 2)}, false, true, "x", 5},
      {"contacts, served, restarts and fresh starts count nothing", {Contact(1), "So1A1X" + Ago(1), Restart(1), Fresh(1), Inf('A', 2)}, false, false, "x", 1},
      {"after the to date: passed, the older still count", {Inf('F', -3), Inf('B', 1)}, false, false, "x", 2},
      {"before the from date: the student ends", {Inf('B', 1), Inf('F', 20), Inf('A', 2)}, false, false, "x", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each case because the k option changes the weight of a degree 2 assignment from
    // 5 to 1 and would carry over into the next case.
    s().core.kvt.SpecialRequest = c.special;
    // Fresh options for each case keep the two Bravo switches from leaking.
    RankOptions o = Window();
    o.subtractBravos = c.subtract;
    o.bravoOnly = c.bravoOnly;
    EXPECT_EQ(RankTotal(s(), RecordBuilder().History(c.history).Build(), o), c.total);
  }
}

TEST_F(RankListTest, CountsTheEntriesOfExtensionRecordsInTheWindow) {
  // Record 2 is reached from the student's own link and leads on to record 3, so the total needs
  // both hops: A gives 1, C gives 3 and D gives 4. F lies 30 days back, outside the window, and
  // adds nothing.
  Extension(2, {Inf('C', 8), "EXTE0003"});
  Extension(3, {Inf('D', 10), Inf('F', 30)});
  School({{"Adams Amy", {Inf('A', 1), "EXTE0002"}}});
  EXPECT_EQ(RankTotal(s(), OnFile(1), Window()), 1 + 3 + 4);
}

TEST_F(RankListTest, OrdersByTotalWithTiesInNameOrderAndANegativeTotalLowest) {
  // Adams, Brown and Clark tie at 4. Fox has 2 for B, and the J adds nothing. Eve has only Bravo
  // points and falls to -3, below Gray with no entries at all.
  School({{"Adams Amy", {Inf('D', 1)}},
          {"Brown Bo", {Inf('D', 1)}},
          {"Clark Cy", {Inf('D', 1)}},
          {"Dean Di", {Inf('A', 1)}},
          {"Eve Ed", {Bravo('3', 1)}},
          {"Fox Flo", {Inf('B', 1), Inf('J', 2)}},
          {"Gray Gus"}});
  RankOptions o = Window();
  o.subtractBravos = true;
  const RankLists all = Build(o);
  EXPECT_EQ(Items(all.ranked),
            (std::vector<std::string>{"  -3 Eve, Ed", "   0 Gray, Gus", "   1 Dean, Di", "   2 Fox, Flo",
                                      "   4 Adams, Amy", "   4 Brown, Bo", "   4 Clark, Cy"}));
  // The shown list is the ranked one from its end to its start, so ties that stand in name order
  // there appear in reverse here, Clark before Adams.
  EXPECT_EQ(all.shown.front().Item(), "   4 Clark, Cy");
  EXPECT_EQ(all.shown.back().Item(), "  -3 Eve, Ed");

  // A Top cut takes lines from the high end and leaves the ranked list whole at 7. A Max cut drops
  // the higher totals from both lists: with 1, the totals 1, 0 and -3 remain. A Top larger than
  // the school shows all seven, and a Top of 0 shows none.
  const struct {
    RankCut cut;
    long top, max;
    std::vector<std::string> shown;
    std::size_t ranked;
  } cuts[] = {
      {RankCut::Top, 2, 0, {"   4 Clark, Cy", "   4 Brown, Bo"}, 7},
      {RankCut::Top, 20, 0, {"   4 Clark, Cy", "   4 Brown, Bo", "   4 Adams, Amy", "   2 Fox, Flo", "   1 Dean, Di",
                             "   0 Gray, Gus", "  -3 Eve, Ed"}, 7},
      {RankCut::Top, 0, 0, {}, 7},
      {RankCut::Max, 0, 1, {"   1 Dean, Di", "   0 Gray, Gus", "  -3 Eve, Ed"}, 3},
      {RankCut::Max, 0, -1, {"  -3 Eve, Ed"}, 1},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.max));
    // The options are shared by the cuts, so all three cut fields are set each time, while
    // subtractBravos stays on and keeps Eve's total at -3.
    o.cut = c.cut;
    o.top = c.top;
    o.max = c.max;
    const RankLists lists = Build(o);
    EXPECT_EQ(Items(lists.shown), c.shown);
    EXPECT_EQ(lists.ranked.size(), c.ranked);
  }
}

// Totals lying close together are put in order by counting, totals far
// apart by the one sort: both order equal totals by name, not by the file.
TEST_F(RankListTest, OrdersAlikeWhetherTheTotalsLieCloseOrFarApart) {
  // Clark stands before Adams in the file with the same total, so an order taken from the file
  // would fail here.
  School({{"Clark Cy", {Extra('A', 1)}}, {"Brown Bo", {Inf('D', 1)}}, {"Adams Amy", {Extra('A', 1)}}, {"Dean Di"}});
  for (const int cap : {200, 100000}) {
    SCOPED_TRACE(cap);
    // The cap is also the total of Adams and Clark. With 200 the totals span a small range, with
    // 100000 a wide one.
    s().core.site.ExtraCodeCap = cap;
    // A line has four characters for the total, so the expected text is cut to the same width. The
    // order has to come from the full number: four digits of 100000 would no longer sort above 4.
    const std::string top = RightAligned(cap, 4);
    EXPECT_EQ(Items(Build(Window()).ranked),
              (std::vector<std::string>{"   0 Dean, Di", "   4 Brown, Bo", top + " Adams, Amy", top + " Clark, Cy"}));
  }
}

TEST_F(RankListTest, AlphabeticalListsTheFileInOrderWithEachTotal) {
  School({{"Adams Amy", {Inf('D', 1)}}, {"Brown Bo"}, {"Clark Cy", {Inf('B', 1)}}});
  RankOptions o = Window(RankOrder::Alphabetical);
  // A cut is set on purpose. The alphabetical list ignores it and shows all three students, and
  // the ranked list stays empty because nothing is sorted.
  o.cut = RankCut::Top;
  o.top = 1;
  const RankLists lists = Build(o);
  EXPECT_TRUE(lists.ranked.empty());
  EXPECT_EQ(Items(lists.shown), (std::vector<std::string>{"   4 Adams, Amy", "   0 Brown, Bo", "   2 Clark, Cy"}));
}

TEST_F(RankListTest, LeavesOutOtherGradesOffTrackAndWithdrawnOnNoAndEndsAtThePlaceholders) {
  // The W stands in the third place for Adams and in the last for Dean, so the whole register has
  // to be searched. Brown's grade is not among those of the window, and Fox is behind the
  // placeholder where reading has ended.
  School({{"Adams Amy", {}, '7', "??W???"},
          {"Brown Bo", {}, '9'},
          {"Clark Cy", {}, '8', "O?????"},
          {"Dean Di", {}, 'A', "?????W"},
          {"Eve Ed", {}, '8'},
          {"Zyyy Zyyy", {}, '8'},
          {"Fox Flo", {}, '8'}});
  RankOptions o = Window();
  EXPECT_EQ(Items(Build(o, false).shown), (std::vector<std::string>{"   0 Eve, Ed"}));
  EXPECT_EQ(withdrawnAsked, 1) << "asked once a build";
  // All totals are 0, so the order is the tie order alone, reversed for the shown list.
  EXPECT_EQ(Items(Build(o, true).shown), (std::vector<std::string>{"   0 Eve, Ed", "   0 Dean, Di", "   0 Adams, Amy"}));
  o.grades = "7";
  EXPECT_EQ(Items(Build(o, true).shown), (std::vector<std::string>{"   0 Adams, Amy"}));
}

TEST_F(RankListTest, TheScanLeavesTheCurrentRecordAndItsNumberAsTheyWere) {
  School({{"Adams Amy", {Inf('D', 1)}}, {"Brown Bo", {Inf('A', 1)}}});
  ReadCurrentRecord(s(), 1);
  // The change exists only in the buffer. A scan that read students through the buffer would
  // replace it, and comparing the number alone would not reveal that.
  s().core.CurrentRecord.SetPhone("555-9999");  // a screen's unsaved change
  const std::string before = s().core.CurrentRecord.Bytes();
  Build(Window());
  EXPECT_EQ(s().core.CurrentRecordNo, 1u);
  EXPECT_EQ(s().core.CurrentRecord.Bytes(), before);
}

TEST_F(RankListTest, ALineFindsItsStudentByNumberOrAgainAfterAResort) {
  // One name is the beginning of the other, so a search that accepted a partial match could return
  // the wrong student.
  School({{"Lee Ann", {}}, {"Lee Anne Marie", {}}});
  const RankLists lists = Build(Window(RankOrder::Alphabetical));
  ASSERT_EQ(lists.shown.size(), 2u);
  EXPECT_EQ(RecordOfRow(s(), lists.shown[0]), 1u);
  EXPECT_EQ(RecordOfRow(s(), lists.shown[1]), 2u);
  // The file re-sorted: the two records change places.
  const std::string first = s().core.studentFile.Read(1), second = s().core.studentFile.Read(2);
  s().core.studentFile.Write(1, second);
  s().core.studentFile.Write(2, first);
  // The row still carries number 1, but that record now holds the other name, so the number is not
  // enough and the student is looked up by name.
  EXPECT_EQ(RecordOfRow(s(), lists.shown[0]), 2u);
  EXPECT_EQ(RecordOfRow(s(), lists.shown[1]), 1u);
}

TEST(CountLines, RankLinesKeepTotalAndNameApart) {
  EXPECT_EQ(RankListItem(12, "Doe John            "), "  12 Doe, John");
  EXPECT_EQ(RankListItem(-1, "Doe John"), "  -1 Doe, John");
  // The total keeps its last four characters, so 12345 loses its leading digit.
  EXPECT_EQ(RankListItem(12345, "Cher"), "2345 Cher");
  // The name is cut to twenty characters after the comma is put in: sixteen letters, the comma and
  // blank, then Qr.
  EXPECT_EQ(RankListItem(0, "Abcdefghijklmnop Qrstuvw"), "   0 Abcdefghijklmnop, Qr");
  // Reads the total and name back out of a finished line, the reverse of RankListItem.
  EXPECT_EQ(ItemTotal("  -1 Doe, John"), -1);
  EXPECT_EQ(ItemName("  -1 Doe, John"), "Doe, John");
}

// The tally sheets' and lists' count field widens only for a count that
// would lose digits in four characters.
TEST(CountLines, WideCountFieldsKeepEveryDigit) {
  // The padding reaches four characters and stops there: 9999 fills the field, and 12345 and
  // -12345 widen it and keep all their digits.
  const std::pair<long, const char*> cases[] = {{0, "   0"}, {7, "   7"}, {-3, "  -3"},   {999, " 999"},
                                                {9999, "9999"}, {12345, "12345"}, {-12345, "-12345"}};
  for (const auto& [count, field] : cases) EXPECT_EQ(WideCountField(count), field) << count;
}

}  // namespace
}  // namespace kvt::test
