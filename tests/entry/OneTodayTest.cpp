// One today on the road of an entry: the entry window's date, its batch
// file, the posted history entry, "Previous Entries" and the date text that
// slips and reports print all name the same day, also for a school kept in
// a year of its own (the sample school) and across leap days and midnight.

#include <gtest/gtest.h>

#include <ostream>

#include "core/calendar/DayCode.h"
#include "entry/batch/CompleteBatch.h"
#include "entry/batch/EarlierBatches.h"
#include "entry/lines/GridEdits.h"
#include "tests/entry/PostingFixture.h"

namespace kvt::test {
namespace {

struct TodayCase {
  int schoolYear;     // the year NZ.dat's 8/8 start falls in
  DateTime now;       // the computer's clock
  const char* today;  // the school's today as printed (dt)
};

std::ostream& operator<<(std::ostream& o, const TodayCase& c) {
  return o << "school year " << c.schoolYear << ", clock " << c.now.date.year << "-" << c.now.date.month << "-"
           << c.now.date.day << " " << c.now.hour << ":" << c.now.minute;
}

class OneTodayTest : public PostingTest, public ::testing::WithParamInterface<TodayCase> {};

TEST_P(OneTodayTest, EveryStepOfAnEntryNamesTheSameDay) {
  const TodayCase& c = GetParam();
  t.clock().Set(c.now);
  s().install.schoolYear = c.schoolYear;
  core().StartUpDate = "8/8/" + std::to_string(c.schoolYear);
  core().dt.clear();
  TODAY(s());
  EXPECT_EQ(core().dt, c.today);
  EXPECT_EQ(DateCode(s(), core().dj), c.today);

  const std::string entryDate = TodayEntryDate(s());
  EXPECT_EQ(entryDate, std::string(c.today).substr(0, 5));
  EntryRow row;
  row.date = entryDate;
  row.student = "[1001] Ann Able";
  row.staff = "smit";
  row.code = "A";
  row.description = "text A";
  const DoneResult done = CompleteBatch(s(), {row, EntryRow{}}, entryDate, false, {});
  ASSERT_EQ(done.end, DoneEnd::Posted);
  EXPECT_EQ(t.Lines(done.localFile).at(0).substr(0, 5), entryDate);
  ASSERT_FALSE(Slots(1).empty());
  EXPECT_EQ(Slots(1)[0].substr(6, 2), core().dj);
  EXPECT_EQ(DateCode(s(), Slots(1)[0].substr(6, 2)), c.today);
  const std::vector<EarlierBatch> earlier = ListEarlierBatches(s());
  ASSERT_EQ(earlier.size(), 1u);
  EXPECT_EQ(earlier[0].label.substr(0, 5), entryDate);
}

INSTANTIATE_TEST_SUITE_P(
    SchoolYearsLeapDaysAndMidnight, OneTodayTest,
    ::testing::Values(
        // The sample school run five years on: 2024's leap day lies between.
        TodayCase{2021, {{2026, 12, 15}, 23, 40, 0}, "12-15-21"},
        TodayCase{2021, {{2026, 12, 16}, 0, 5, 0}, "12-16-21"},
        TodayCase{2021, {{2025, 3, 1}, 8, 0, 0}, "03-01-22"},
        TodayCase{2022, {{2026, 8, 7}, 23, 59, 59}, "08-07-23"},  // the year's last day
        // The school's own year, its leap day and the midnight after it.
        TodayCase{2026, {{2026, 12, 15}, 23, 40, 0}, "12-15-26"},
        TodayCase{2023, {{2024, 2, 29}, 23, 59, 59}, "02-29-24"},
        TodayCase{2023, {{2024, 3, 1}, 0, 0, 0}, "03-01-24"},
        TodayCase{2023, {{2023, 8, 8}, 0, 0, 1}, "08-08-23"},
        // A leap day of the clock: kept in a school year that has one,
        // the 28th in one that has none.
        TodayCase{2019, {{2024, 2, 29}, 12, 0, 0}, "02-29-20"},
        TodayCase{2021, {{2024, 2, 29}, 12, 0, 0}, "02-28-22"},
        TodayCase{2019, {{2024, 3, 1}, 0, 0, 0}, "03-01-20"}));

}  // namespace
}  // namespace kvt::test
