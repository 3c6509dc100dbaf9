/*
 * Checks the fake clock that other tests can set and move by hand, and the system clock against
 * itself. The fake one keeps a fraction of a second that Timer shows and Now cuts off, and carries
 * it over midnight, months and years. Its Monotonic reading is kept apart from the time of day: it
 * grows with forward moves and stands still when the clock is put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/clock/Clock.h"

namespace kvt {
namespace {

DateTime At(Date d, int h, int m, int s) { return DateTime{d, h, m, s}; }

// 23:59:58 is second 86398. After 1.5 s Timer reads 86399.5 while Now still shows :59. One more
// second passes midnight and leaves the half, which the last step fills up to a whole second.
TEST(FakeClock, AdvancesAcrossMidnightAndTheYear) {
  FakeClock clock(At({2021, 12, 31}, 23, 59, 58));
  EXPECT_DOUBLE_EQ(clock.Timer(), 86398.0);
  clock.Advance(1.5);
  EXPECT_EQ(clock.Now(), At({2021, 12, 31}, 23, 59, 59));
  EXPECT_DOUBLE_EQ(clock.Timer(), 86399.5);
  clock.Advance(1);
  EXPECT_EQ(clock.Now(), At({2022, 1, 1}, 0, 0, 0));
  EXPECT_EQ(clock.Today(), (Date{2022, 1, 1}));
  EXPECT_DOUBLE_EQ(clock.Timer(), 0.5);
  clock.Advance(0.5);
  EXPECT_EQ(clock.Now(), At({2022, 1, 1}, 0, 0, 1));
  EXPECT_DOUBLE_EQ(clock.Timer(), 1.0);
}

// The second step is 38 hours: from 29 February 10:15 a day leads to 1 March and 14 hours more to
// 2 March 00:15.
TEST(FakeClock, AdvancesWholeDaysOverLeapDay) {
  FakeClock clock(At({2024, 2, 28}, 10, 15, 0));
  clock.Advance(86400);
  EXPECT_EQ(clock.Now(), At({2024, 2, 29}, 10, 15, 0));
  clock.Advance(86400 + 3600 * 14);
  EXPECT_EQ(clock.Now(), At({2024, 3, 2}, 0, 15, 0));
  clock.Advance(400.0 * 86400);
  EXPECT_EQ(clock.Today(), AddDays({2024, 3, 2}, 400));
}

// A quarter second past midnight less one second is 0.75 s before it, so the fraction has to
// borrow from the seconds and the date: 86400 - 0.75 = 86399.25.
TEST(FakeClock, GoesBackAcrossMidnight) {
  FakeClock clock(At({2022, 1, 1}, 0, 0, 0));
  clock.Advance(0.25);
  clock.Advance(-1);
  EXPECT_EQ(clock.Now(), At({2021, 12, 31}, 23, 59, 59));
  EXPECT_DOUBLE_EQ(clock.Timer(), 86399.25);
  // A step too small to show rounds away instead of leaving a whole
  // second as fraction (a Timer of 86400).
  clock.Set(At({2022, 1, 1}, 0, 0, 0));
  clock.Advance(-1e-20);
  EXPECT_EQ(clock.Now(), At({2022, 1, 1}, 0, 0, 0));
  EXPECT_DOUBLE_EQ(clock.Timer(), 0.0);
}

// Set drops the 0.75 left over, so 12:30 is exactly 45000. A refused step must leave the time
// untouched.
TEST(FakeClock, SetStartsAfreshAndNonsenseIsRefused) {
  FakeClock clock(At({2021, 8, 8}, 8, 0, 0));
  clock.Advance(0.75);
  clock.Set(At({2021, 9, 1}, 12, 30, 0));
  EXPECT_DOUBLE_EQ(clock.Timer(), 45000.0);
  EXPECT_THROW(clock.Advance(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW(clock.Advance(std::numeric_limits<double>::infinity()), std::invalid_argument);
  EXPECT_EQ(clock.Now(), At({2021, 9, 1}, 12, 30, 0));
}

// Going back 30 s adds nothing. A later Set forward is counted from the time the clock was put
// back to, not from the latest time it had shown.
TEST(FakeClock, MonotonicReadingOnlyMovesOn) {
  FakeClock clock(At({2021, 12, 31}, 23, 59, 50));
  clock.Advance(15);  // past midnight: the time of day starts again
  EXPECT_DOUBLE_EQ(clock.Monotonic(), 15.0);
  clock.Advance(-30);
  EXPECT_DOUBLE_EQ(clock.Monotonic(), 15.0);
  clock.Set(At({2022, 1, 2}, 0, 0, 0));  // a day and 25 s on from 23:59:35
  EXPECT_DOUBLE_EQ(clock.Monotonic(), 15.0 + 86400 + 25);
  clock.Set(At({2021, 6, 1}, 9, 0, 0));
  EXPECT_DOUBLE_EQ(clock.Monotonic(), 15.0 + 86400 + 25);
}

// Two quick readings may be equal, so the check allows that.
TEST(SystemClock, MonotonicNeverGoesBack) {
  const SystemClock clock;
  const double first = clock.Monotonic();
  EXPECT_LE(first, clock.Monotonic());
}

// Now is read between two Timer readings and must lie between them. It has whole seconds only, so
// the earlier reading is rounded down first: 100.7 before and 100 from Now agree.
TEST(SystemClock, NowAndTimerAgree) {
  const SystemClock clock;
  const double before = clock.Timer();
  const DateTime now = clock.Now();
  const double after = clock.Timer();
  EXPECT_TRUE(IsValidDate(now.date));
  EXPECT_GE(before, 0.0);
  EXPECT_LT(after, 86400.0);
  if (after >= before) {  // not across midnight
    EXPECT_LE(std::floor(before), now.SecondsSinceMidnight());
    EXPECT_LE(now.SecondsSinceMidnight(), after);
  }
}

}  // namespace
}  // namespace kvt
