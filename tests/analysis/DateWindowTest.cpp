// The date window: its first fill (creation codes given, earliest taken),
// an archive's year, the days count, the "Days:" from date, typed dates
// put into the school year, and the one check every report runs first.

#include <gtest/gtest.h>

#include "analysis/DateWindow.h"
#include "core/calendar/DayCode.h"
#include "tests/analysis/AnalysisFixture.h"

namespace kvt::test {
namespace {

class DateWindowTest : public AnalysisTest {};

TEST_F(DateWindowTest, TheFirstFillGivesTodaysCodeToRecordsWithoutOneAndTakesTheEarliestOther) {
  // Blank and AA both count as having no code, so Brown and Dean get today's. Of the two real
  // codes AF is earlier than BA and sets the from date.
  School({{.name = "Adams Amy", .since = "BA"}, {.name = "Brown Bo", .since = "  "},
          {.name = "Clark Cy", .since = "AF"}, {.name = "Dean Di", .since = "AA"}});
  const DateWindowFill fill = InitDateWindow(s());
  EXPECT_EQ(fill.from, "08-12-21");  // day 5, Clark's
  EXPECT_EQ(fill.to, "09-15-21");
  // The first fill gives the plain difference, 19 days to the end of August and 15 more.
  // DaysBackText below counts both end days and would give 35 for the same dates.
  EXPECT_EQ(fill.daysBack, std::optional<std::string>("34"));
  const std::string today = DayCodeOf(kToday);
  EXPECT_EQ(OnFile(1).DataSince(), "BA");
  EXPECT_EQ(OnFile(2).DataSince(), today);
  EXPECT_EQ(OnFile(3).DataSince(), "AF");
  EXPECT_EQ(OnFile(4).DataSince(), today);
}

TEST_F(DateWindowTest, NoStudentsStartsOnTheYearsFirstDayAndAnArchiveReadsNoRecord) {
  School({});
  DateWindowFill fill = InitDateWindow(s());
  EXPECT_EQ(fill.from, "08-08-21");
  EXPECT_EQ(fill.to, "09-15-21");

  // The one record has a blank code on purpose: on the current year's data it would be given
  // today's, but an archive must be left as it is.
  School({{.name = "Adams Amy", .since = "  "}});
  s().core.dataYear = ArchivedData(2020);
  s().core.StartUpDate = "08-08-2020";
  fill = InitDateWindow(s());
  // For an archive the from date is the start-up date and the to date is the last day of that
  // school year, not today.
  EXPECT_EQ(fill.from, "08-08-20");
  EXPECT_EQ(fill.to, "07-31-21");
  EXPECT_FALSE(fill.daysBack.has_value()) << "the days box keeps its value";
  EXPECT_EQ(OnFile(1).DataSince(), "  ");
}

TEST_F(DateWindowTest, CountsDaysAndMovesTheFromDate) {
  // Both end days count, so the result is the difference plus one: 14 + 1 = 15, one day is 1, and
  // 14 days in reverse give -13. A date that can't be read gives ###.
  const struct {
    std::string from, to, days;
  } counts[] = {{"09-01-21", "09-15-21", "15"}, {"09-15-21", "09-15-21", "1"}, {"09-15-21", "09-01-21", "-13"},
                {"11-", "09-15-21", "###"},      {"09-01-21", "abc", "###"}};
  for (const auto& c : counts) EXPECT_EQ(DaysBackText(s(), c.from, c.to), c.days) << c.from << " " << c.to;

  // The inverse of the count above: 10 days up to 11-14 begin on 11-05. Anything below 1 is taken
  // as 1, so the from date never passes the to date.
  const struct {
    long days;
    std::string from;
  } back[] = {{10, "11-05-21"}, {1, "11-14-21"}, {0, "11-14-21"}, {-4, "11-14-21"}};
  for (const auto& c : back) EXPECT_EQ(FromForDaysBack(s(), "11-14-21", c.days), c.from) << c.days;
  EXPECT_FALSE(FromForDaysBack(s(), "abc", 3));

  // The missing year is filled in from the school year, and a month may be written as a name.
  EXPECT_EQ(NormalisedDate(s(), "11-4"), "11-04-21");
  EXPECT_EQ(NormalisedDate(s(), "Nov. 4"), "11-04-21");
  EXPECT_FALSE(NormalisedDate(s(), "abc"));
}

TEST_F(DateWindowTest, AReportRunsOnlyOnTwoDatesInOrder) {
  t.host().SetMessageResponder(nullptr);
  // Each row holds the boxes before and after the check. Flipping reversed dates still returns not
  // ready, so the report has to be asked for again.
  const struct {
    const char* what;
    DateBoxes boxes;
    std::optional<ui::MsgResult> answer;  // to the flip question
    bool ready;
    DateBoxes after;
    std::string told;
  } cases[] = {
      {"in order", {"09-01-21", "09-15-21", "15"}, std::nullopt, true, {"09-01-21", "09-15-21", "15"}, ""},
      {"one day", {"09-15-21", "09-15-21", "1"}, std::nullopt, true, {"09-15-21", "09-15-21", "1"}, ""},
      {"no from date", {"11-", "09-15-21", "###"}, std::nullopt, false, {"11-", "09-15-21", "###"}, kNoDateMessage},
      {"no to date", {"09-01-21", "abc", "###"}, std::nullopt, false, {"09-01-21", "abc", "###"}, kNoDateMessage},
      {"reversed, flipped", {"09-15-21", "09-01-21", "-13"}, ui::MsgResult::Yes, false, {"09-01-21", "09-15-21", "15"},
       kReversedQuestion},
      {"reversed, left", {"09-15-21", "09-01-21", "-13"}, ui::MsgResult::No, false, {"09-15-21", "09-01-21", "-13"},
       kReversedQuestion},
      {"reversed, cancelled", {"09-15-21", "09-01-21", "-13"}, ui::MsgResult::Cancel, false,
       {"09-15-21", "09-01-21", "-13"}, kReversedQuestion},
      // A day apart the count reads 0, not below it: still reversed.
      {"reversed by one day", {"09-16-21", "09-15-21", "0"}, ui::MsgResult::Yes, false, {"09-15-21", "09-16-21", "2"},
       kReversedQuestion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages pile up over the cases, so each case counts only those added since its start.
    const std::size_t before = t.host().Messages().size();
    if (c.answer) t.host().AnswerMessage(*c.answer, kReversedQuestion);
    // A row with a text but no answer is a plain notice, closed with OK.
    if (!c.told.empty() && !c.answer) t.host().AnswerMessage(ui::MsgResult::OK, c.told);
    DateBoxes boxes = c.boxes;
    EXPECT_EQ(DatesReady(s(), boxes), c.ready);
    EXPECT_EQ(boxes.from, c.after.from);
    EXPECT_EQ(boxes.to, c.after.to);
    // The flip works out the days anew: 09-15 to 09-16 turns 0 into 2.
    EXPECT_EQ(boxes.daysBack, c.after.daysBack);
    const auto& messages = t.host().Messages();
    ASSERT_EQ(messages.size(), before + (c.told.empty() ? 0 : 1));
    if (!c.told.empty()) {
      EXPECT_EQ(messages.back().request.prompt, c.told);
    }
    // Only the flip question has its title checked.
    if (c.answer) {
      EXPECT_EQ(messages.back().request.title, kReversedTitle);
    }
  }
}

}  // namespace
}  // namespace kvt::test
