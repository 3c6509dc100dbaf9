/*
 * Checks the calendar arithmetic on plain dates: month lengths, validity, day serials, weekdays
 * and names. The day serial is the centre of it, since differences and steps in days are checked
 * against dates on both sides of serial 0. Validity is strict, while the conversion to a serial
 * accepts months and days out of range and rolls them over. Names for numbers out of range come
 * back empty.
 */
#include <gtest/gtest.h>

#include "platform/clock/Date.h"

namespace kvt {
namespace {

// A century year is a leap year only if 400 divides it, so 2000 is one and 1900 and 2100 are not.
// A month outside 1 to 12 has 0 days instead of an error.
TEST(DateCalendar, LeapYearsAndMonthLengths) {
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2021));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_EQ(DaysInMonth(2020, 2), 29);
  EXPECT_EQ(DaysInMonth(2021, 2), 28);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2021, 4), 30);
  EXPECT_EQ(DaysInMonth(2021, 12), 31);
  EXPECT_EQ(DaysInMonth(2021, 0), 0);
  EXPECT_EQ(DaysInMonth(2021, 13), 0);
}

// Years run from 100 to 9999, with both ends allowed. A Date left at its defaults stands for no
// date and is not valid.
TEST(DateCalendar, ValidDates) {
  EXPECT_TRUE(IsValidDate({2020, 2, 29}));
  EXPECT_FALSE(IsValidDate({2021, 2, 29}));
  EXPECT_FALSE(IsValidDate({2021, 2, 30}));
  EXPECT_FALSE(IsValidDate({2021, 4, 31}));
  EXPECT_FALSE(IsValidDate({2021, 13, 1}));
  EXPECT_FALSE(IsValidDate({2021, 1, 0}));
  EXPECT_FALSE(IsValidDate({}));  // no date
  EXPECT_TRUE(IsValidDate({100, 1, 1}));
  EXPECT_FALSE(IsValidDate({99, 12, 31}));
  EXPECT_TRUE(IsValidDate({9999, 12, 31}));
  EXPECT_FALSE(IsValidDate({10000, 1, 1}));
}

// Serial 0 is 30 December 1899 and earlier days are negative. 1 March 1900 follows from 1 January:
// 2 + 31 + 28 = 61.
TEST(DateCalendar, SerialsMatchTheOriginalPlatform) {
  EXPECT_EQ(DaySerial({1899, 12, 30}), 0);
  EXPECT_EQ(DaySerial({1899, 12, 31}), 1);
  EXPECT_EQ(DaySerial({1900, 1, 1}), 2);
  EXPECT_EQ(DaySerial({1900, 3, 1}), 61);  // 1900 had no 29 February
  EXPECT_EQ(DaySerial({1899, 12, 29}), -1);
  EXPECT_EQ(DaySerial({2000, 1, 1}), 36526);
  EXPECT_EQ(DaySerial({2021, 8, 8}), 44416);
  EXPECT_EQ(FromSerial(2), (Date{1900, 1, 1}));
  EXPECT_EQ(FromSerial(44416), (Date{2021, 8, 8}));
  EXPECT_EQ(FromSerial(-1), (Date{1899, 12, 29}));
}

// Every serial over eight centuries gives the day after the one before, so
// the conversion has no gap or repeat at any month, year or century.
TEST(DateCalendar, SerialRoundTripDayByDay) {
  const long first = DaySerial({1600, 1, 1});
  const long last = DaySerial({2400, 12, 31});
  // The expected date is stepped by the test itself with DaysInMonth, so FromSerial and DaySerial
  // are not merely checked against each other. ASSERT stops at the first wrong day, which saves
  // hundreds of thousands of further failures.
  Date expected{1600, 1, 1};
  for (long s = first; s <= last; ++s) {
    const Date d = FromSerial(s);
    ASSERT_EQ(d, expected) << "serial " << s;
    ASSERT_EQ(DaySerial(d), s);
    if (expected.day < DaysInMonth(expected.year, expected.month)) {
      ++expected.day;
    } else if (expected.month < 12) {
      expected = {expected.year, expected.month + 1, 1};
    } else {
      expected = {expected.year + 1, 1, 1};
    }
  }
}

// Every row is checked three ways: the step itself, the distance, and the distance reversed. From
// 8 August 2021, 400 days are 365 to the same day of 2022 and 35 more to 12 September.
TEST(DateCalendar, AddDaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    Date from;
    long days;
    Date to;
  };
  const Case cases[] = {
      {{2021, 1, 31}, 1, {2021, 2, 1}},    {{2021, 2, 28}, 1, {2021, 3, 1}},
      {{2020, 2, 28}, 1, {2020, 2, 29}},   {{2020, 2, 29}, 1, {2020, 3, 1}},
      {{2021, 12, 31}, 1, {2022, 1, 1}},   {{2022, 1, 1}, -1, {2021, 12, 31}},
      {{2024, 3, 1}, -1, {2024, 2, 29}},   {{1900, 3, 1}, -1, {1900, 2, 28}},
      {{2000, 3, 1}, -1, {2000, 2, 29}},   {{2021, 8, 8}, 400, {2022, 9, 12}},
      {{2023, 8, 8}, 366, {2024, 8, 8}},   {{2021, 8, 8}, 0, {2021, 8, 8}},
      {{2021, 8, 8}, -44416, {1899, 12, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.year << "-" << c.from.month << "-" << c.from.day
                                    << " + " << c.days);
    EXPECT_EQ(AddDays(c.from, c.days), c.to);
    EXPECT_EQ(DaysBetween(c.from, c.to), c.days);
    EXPECT_EQ(DaysBetween(c.to, c.from), -c.days);
  }
}

// Month 0 is December of the year before, so month -11 of 2021 is January 2020. Day 38 of August
// is 7 September, and day 0 is the last day of the month before. IsValidDate refuses such dates.
TEST(DateCalendar, OutOfRangeMonthAndDayRollOver) {
  EXPECT_EQ(DaySerial({2021, 13, 1}), DaySerial({2022, 1, 1}));
  EXPECT_EQ(DaySerial({2021, 0, 1}), DaySerial({2020, 12, 1}));
  EXPECT_EQ(DaySerial({2021, 3, 0}), DaySerial({2021, 2, 28}));
  EXPECT_EQ(DaySerial({2021, 8, 8 + 30}), DaySerial({2021, 9, 7}));
  EXPECT_EQ(DaySerial({2021, -11, 1}), DaySerial({2020, 1, 1}));
}

// Sunday is 1 and Saturday 7. 24 December 1899 has serial -6, where a bare C++ remainder would be
// negative, so it tests the days before serial 0.
TEST(DateCalendar, Weekdays) {
  EXPECT_EQ(Weekday({2021, 8, 8}), 1);    // Sunday
  EXPECT_EQ(Weekday({1899, 12, 30}), 7);  // Saturday
  EXPECT_EQ(Weekday({1899, 12, 24}), 1);
  EXPECT_EQ(Weekday({1900, 1, 1}), 2);
  EXPECT_EQ(Weekday({2000, 1, 1}), 7);
  EXPECT_EQ(Weekday({2024, 2, 29}), 5);
  EXPECT_EQ(Weekday({2021, 9, 1}), 4);
  EXPECT_EQ(WeekdayName(Weekday({2021, 8, 9})), "Monday");
  EXPECT_EQ(WeekdayName(7), "Saturday");
  EXPECT_EQ(WeekdayName(0), "");
  EXPECT_EQ(WeekdayName(8), "");
}

// Short names are in capitals, full names are not.
TEST(DateCalendar, MonthNames) {
  EXPECT_EQ(MonthAbbrev(1), "JAN");
  EXPECT_EQ(MonthAbbrev(8), "AUG");
  EXPECT_EQ(MonthAbbrev(12), "DEC");
  EXPECT_EQ(MonthName(9), "September");
  EXPECT_EQ(MonthAbbrev(0), "");
  EXPECT_EQ(MonthName(13), "");
}

}  // namespace
}  // namespace kvt
