/*
 * Posts batches of minor entries through EncodeTimeouts and checks what they set off: extra codes,
 * office infractions ("Do1:"), counselor alerts and the question about twin lines. SetUp gives the
 * common settings, and a test changes the site's rules before it calls Post, since the posting
 * works from them. The office rules run as a table of cases over one test body. CountRecentMinors
 * and TimeOutCount, which supply the number of minors and the number needed, are also tested
 * directly.
 */
#include <gtest/gtest.h>

#include "entry/posting/HistoryRules.h"
#include "entry/posting/PostMinors.h"
#include "tests/entry/PostingFixture.h"

namespace kvt::test {
namespace {

using ui::MsgResult;

class PostMinors : public PostingTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, so that it cannot overwrite the two settings made after it.
    PostingTest::SetUp();
    // The window in days for counting minors: below, one of 9 days ago counts and one of 11 does
    // not.
    core().site.NonProgDays = 10;
    s().entry.MinorEntryMode = 1;
  }
  BatchResult Post(const std::vector<std::string>& keys) {
    batch.keys = keys;
    return EncodeTimeouts(s(), batch);
  }
  int OfficeEntries(std::uint32_t n) {
    int count = 0;
    // Goes through Whole, so office entries carried into extend.dat are counted too. Each match
    // adds 1, as the bool converts to a number.
    for (const std::string& e : Whole(n)) count += e.starts_with("Do1:");
    return count;
  }
  PostingBatch batch;
};

TEST_F(PostMinors, MinorEntryAndItsExtraCode) {
  const BatchResult result = Post({Key(1, "TL", 0)});
  EXPECT_EQ(result.lines[0].entry, "TabL.-" + Ago(0)) << "L is the more severe, worth 3";
  // The extra code gets a small "m" entry, where an infraction's extra code gets a capital one.
  EXPECT_EQ(Slots(1), (std::vector<std::string>{"TabL.-" + Ago(0), "mabT ." + Ago(0)}));
  EXPECT_EQ(Record(1).ConsequenceByte(), 0) << "a minor entry steps no ladder";
}

struct OfficeCase {
  const char* name;
  std::string rule;
  // Matched by position: the worth of ":" is the digit at the same place in demerits.
  std::string infractionCodes, demerits;
  std::vector<std::string> history;  // before the new minor of today
  int offices;
  // Not looked at when offices is 0.
  char step;  // of the newest office infraction
};
// GoogleTest finds this by argument type and prints the case's name in a failure message instead
// of the raw bytes of the struct.
void PrintTo(const OfficeCase& c, std::ostream* os) { *os << c.name; }

class OfficeInfraction : public PostMinors, public ::testing::WithParamInterface<OfficeCase> {};

TEST_P(OfficeInfraction, FromMinorsInsideTheWindow) {
  const OfficeCase& c = GetParam();
  core().site.TimeOutRule = c.rule;
  core().site.InfractionCodes = c.infractionCodes;
  core().site.InfractionDemerits = c.demerits;
  Students({c.history});
  Post({Key(1, "T", 0)});
  EXPECT_EQ(OfficeEntries(1), c.offices);
  // The office entry stands directly above the minor that set it off.
  if (c.offices > 0) {
    EXPECT_EQ(Slots(1)[0], std::string("Do1:") + c.step + "X" + Ago(0));
    EXPECT_EQ(Slots(1)[1], "TabT.@" + Ago(0));
  }
}

// With the minor posted today, these make three inside the ten days.
const std::vector<std::string> kTwoRecent{Minor('T', 2), Minor('T', 9)};
// The second is a day outside the window, so today's minor is the second counted and "y3" is not
// met.
const std::vector<std::string> kOneOld{Minor('T', 2), Minor('T', 11)};

// The office step depends on the rule and on what ":" is worth. Worth 1, it gets "@"; worth 3, or
// under a rule ending in "prog", it gets "1". Where the code list has no ":", the office entry is
// made all the same, with "@" or, under "prog", "1".
INSTANTIATE_TEST_SUITE_P(
    Rules, OfficeInfraction,
    ::testing::Values(
        OfficeCase{"third_makes_it", "y3", "0ABCDEF:", "01234561", kTwoRecent, 1, '@'},
        OfficeCase{"outside_window_not_counted", "y3", "0ABCDEF:", "01234561", kOneOld, 0, '@'},
        OfficeCase{"yes_means_two", "yes", "0ABCDEF:", "01234561", {Minor('T', 3)}, 1, '@'},
        OfficeCase{"rule_off", "no", "0ABCDEF:", "01234561", kTwoRecent, 0, '@'},
        OfficeCase{"prog_rule", "y3prog", "0ABCDEF:", "01234561", kTwoRecent, 1, '1'},
        OfficeCase{"worth_three", "y3", "0ABCDEF:", "01234563", kTwoRecent, 1, '1'},
        OfficeCase{"no_office_code", "y3", "0ABCDEF", "0123456", kTwoRecent, 1, '@'},
        OfficeCase{"no_office_code_prog", "y3prog", "0ABCDEF", "0123456", kTwoRecent, 1, '1'}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PostMinors, FourthMinorMakesAnotherOffice) {
  core().site.TimeOutRule = "y3";
  core().site.NonProgOn = "no";
  Students({kTwoRecent});
  Post({Key(1, "T", 0, 1)});
  // Today's T was the third minor and made the first office entry. The count does not start over
  // after that, so this fourth minor makes one more.
  Post({Key(1, "L", 0, 2)});
  EXPECT_EQ(OfficeEntries(1), 2);
  const std::vector<std::string> slots = Slots(1);
  EXPECT_EQ(slots[0], "Do1:2X" + Ago(0)) << "the next stage; it carries the day's step";
  EXPECT_EQ(slots[2], "Do1:1x" + Ago(0)) << "the first office entry of today gives it up";
}

TEST_F(PostMinors, BackDatedMinorCountsNothing) {
  core().site.TimeOutRule = "y3";
  core().site.CounselorAlertOn = "yes";
  core().site.CallHomeDays = 20;
  Students({{Minor('T', 0), Minor('T', 1)}});
  // At 21 days back the line lies outside both the 10-day window and the 20 call-home days. There
  // would be three minors on record, but an old entry on top ends the count at 0, as the backDated
  // record further down shows.
  Post({Key(1, "T", 21)});
  EXPECT_EQ(OfficeEntries(1), 0);
  EXPECT_FALSE(t.Exists("callhome.dat"));
  EXPECT_EQ(Slots(1)[0], Minor('T', 0)) << "the re-sort put the old line below";
}

TEST_F(PostMinors, BackDatedLineWithAnExtraCodeIsResorted) {
  Students({{Minor('T', 2)}});
  Post({Key(1, "TL", 5)});
  const std::vector<std::string> slots = Slots(1);
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0], Minor('T', 2)) << "the older line goes below the minor of two days ago";
  EXPECT_EQ(slots[1].substr(6), Ago(5));
  EXPECT_EQ(slots[2].substr(6), Ago(5));
}

TEST_F(PostMinors, CounselorAlertOnEveryThirdMinor) {
  core().site.CounselorAlertOn = "yes";
  core().site.CallHomeDays = 21;
  std::vector<std::size_t> lines;
  for (int n = 1; n <= 7; ++n) {
    // Posts from six days ago up to today, so no line is back-dated. T and L take turns, which
    // keeps neighbouring lines from being alike.
    Post({Key(1, n % 2 ? "T" : "L", 7 - n, n)});
    // LinesIfAny is needed because callhome.dat does not exist until the third minor. The third
    // and the sixth each add a line.
    lines.push_back(t.LinesIfAny("callhome.dat").size());
  }
  EXPECT_EQ(lines, (std::vector<std::size_t>{0, 0, 1, 1, 1, 2, 2}));
  // Two dots stand where a call-home line for an infraction has the staff key.
  EXPECT_EQ(t.Lines("callhome.dat")[0], "..Able Ann" + std::string(20, ' '));
}

TEST_F(PostMinors, TwinLinesAskForTheSecond) {
  host.AnswerMessage(MsgResult::Yes, "exactly the same");
  const BatchResult result = Post({Key(2, "L", 0, 1), Key(2, "L", 0, 2)});
  EXPECT_EQ(recordScreens, 1);
  EXPECT_EQ(Slots(2), (std::vector<std::string>{"TabL.-" + Ago(0)}));
  // A twin dropped by the user's answer does not count as a line that failed to post.
  EXPECT_EQ(result.NotPosted(), std::vector<int>{});
}

// The screen shows the line as committed; the drop the answer makes is
// written after it, the screen's own student given back.
TEST_F(PostMinors, TheTwinQuestionShowsTheCommittedLine) {
  ReadCurrentRecord(s(), 4);
  const StudentRecord shown = core().CurrentRecord;
  std::vector<std::string> seen;
  s().ports.recordScreen.video = [&](ProgramState&, const StudentOnFile& student) {
    // Looks at slot 2, where the older twin stands once the newer one is on top. Finding an entry
    // there shows that both were on the record when the question came.
    seen.push_back(std::to_string(student.recordNo) + ":" + std::string(student.record.HistorySlot(2).Text()));
  };
  host.AnswerMessage(MsgResult::Yes, "exactly the same");
  Post({Key(2, "L", 0, 1), Key(2, "L", 0, 2)});
  EXPECT_EQ(seen, std::vector<std::string>{"2:TabL.-" + Ago(0)});
  EXPECT_EQ(Slots(2), (std::vector<std::string>{"TabL.-" + Ago(0)}));
  EXPECT_EQ(core().CurrentRecordNo, 4u);
  EXPECT_EQ(core().CurrentRecord.Bytes(), shown.Bytes());
}

TEST_F(PostMinors, ModificationSetPostsThemAsInfractions) {
  core().sharing.ModSetActive = true;
  // The small "t" at the end of the codes pairs with the last digit of the demerits, 3. A minor
  // typed as T is thus worth 3 here, and unlike a plain minor it sets the consequence byte.
  core().site.InfractionCodes = "0ABCDEF:t";
  core().site.InfractionDemerits = "012345613";
  const BatchResult result = Post({Key(1, "T", 0)});
  EXPECT_EQ(result.lines[0].entry, "TabT1X" + Ago(0));
  EXPECT_EQ(Record(1).ConsequenceByte(), 3);
}

TEST_F(PostMinors, CountingStopsAtTheFirstOldEntryAndFollowsTheChain) {
  // History holds recent minors and a link; the extension continues them.
  core().extendFile.Write(2, ExtensionRecord::Make(std::string(HistoryEntry(Minor('T', 4)).Text()) +
                                                       std::string(HistoryEntry(Minor('T', 12)).Text()) +
                                                       std::string(HistoryEntry(Minor('T', 5)).Text()),
                                                   "Able Ann")
                                 .Bytes());
  core().extendFile.Write(1, ExtensionHeaderBytes(2));
  const StudentRecord r = RecordBuilder().History({Minor('T', 1), Inf('C', 2), "EXTE0002"}).Build();
  // Worked through: the 1-day minor counts, the infraction is passed over, the link leads to the
  // 4-day minor, which counts, and the 12-day one ends the search.
  EXPECT_EQ(CountRecentMinors(s(), r, 10), 2) << "stops at the 12-day entry; the 5-day one below is not met";
  // With 30 days none of the four minors is too old, so the 5-day one behind the 12-day one is
  // reached as well.
  EXPECT_EQ(CountRecentMinors(s(), r, 30), 4);
  const StudentRecord backDated = RecordBuilder().History({Minor('T', 21), Minor('T', 1)}).Build();
  // The count goes by position and not by date: the 21-day entry on top ends it before yesterday's
  // minor is seen.
  EXPECT_EQ(CountRecentMinors(s(), backDated, 10), 0);
}

// A digit after "y" is the count, a "y" or "yes" without one means 2, and "no" gives 0, which
// turns the rule off. The "prog" ending does not affect the count.
TEST(TimeOutRule, TheCountItNames) {
  EXPECT_EQ(TimeOutCount("no"), 0);
  EXPECT_EQ(TimeOutCount("yes"), 2);
  EXPECT_EQ(TimeOutCount("y"), 2);
  EXPECT_EQ(TimeOutCount("y3"), 3);
  EXPECT_EQ(TimeOutCount("y4prog"), 4);
}

}  // namespace
}  // namespace kvt::test
