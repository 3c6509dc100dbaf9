/*
 * Checks the conversion between dates and two-letter day codes, which counts days from the start
 * date with that date as day 1. The conversion works through the program state: the start date,
 * the data year and the date order must be set before the call, and DateCode may rewrite the start
 * date as it runs. One form of DateCode converts the DateWork register in place, the other takes a
 * text and returns the result. Further tests cover the plain number-to-code arithmetic, short
 * dates, the values set for today and the labels of data years.
 */
#include <gtest/gtest.h>

#include "data/DataYear.h"
#include "core/calendar/DayCode.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

using test::StateOptions;
using test::TestState;

// `in` may be a date, a code or a day number; DateCode tells them apart by the text itself, so one
// table covers both directions.
struct ConversionCase {
  DateOrder order;
  std::string startUpDate;
  DataYear archive;
  std::string in;
  std::string out;
};

// GoogleTest prints a failing parameter through this operator, so the message shows the order, the
// year and the start date as well as the text.
std::ostream& operator<<(std::ostream& o, const ConversionCase& c) {
  return o << (c.order == DateOrder::MonthFirst ? "MDY " : "DMY ") << DataYearLabel(c.archive) << " start "
           << c.startUpDate << ": " << c.in << " -> " << c.out;
}

constexpr DateOrder MDY = DateOrder::MonthFirst;
constexpr DateOrder DMY = DateOrder::DayFirst;
const DataYear kCurrent = CurrentData();
const DataYear kArchive2020 = ArchivedData(2020);
// Year 0 stands for an archive whose label carries no years.
const DataYear kBareArchive = ArchivedData(0);

class DateCodeTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(DateCodeTable, Converts) {
  const ConversionCase& c = GetParam();
  TestState t(StateOptions{c.order});
  t.s().core.StartUpDate = c.startUpDate;
  t.s().core.dataYear = c.archive;
  // This form of DateCode has no text argument: it reads the register and leaves its answer there.
  t.s().core.registers.DateWork = c.in;
  DateCode(t.s());
  EXPECT_EQ(t.s().core.registers.DateWork, c.out);
}

// A code is 25 times the first letter plus the second, with A as 0. From 8/8/2021, 9/1/2021 is day
// 25, so BA. 9/12/2022 is day 401, less 365 is 36, so BL. The day before the start would be day 0
// and wraps to 365, OP, although AA read as a code gives that same day, 08-07-21. In the 2020
// archive IU is 8 * 25 + 20 = 220, which falls on 15 March 2021.
INSTANTIATE_TEST_SUITE_P(
    BothOrdersAndArchives, DateCodeTable,
    ::testing::Values(
        // Dates to codes.
        ConversionCase{MDY, "8/8/2021", kCurrent, "8/8/2021", "AB"},
        ConversionCase{MDY, "8/8/2021", kCurrent, "9/1/2021", "BA"},
        ConversionCase{MDY, "8/8/2021", kCurrent, "8/7/2021", "OP"},
        ConversionCase{MDY, "8/8/2021", kCurrent, "9/12/2022", "BL"},  // 400 days on
        ConversionCase{MDY, "8/8/2021", kCurrent, "AUG 8, 2021", "AB"},
        ConversionCase{MDY, "8/8/2021", kCurrent, "8/8/2019", "AB"},   // far back: the same day of the year
        ConversionCase{MDY, "8/8/2021", kCurrent, "12/15/2026", "FF"}, // five years on, past 2024's leap day
        ConversionCase{MDY, "8/8/2021", kCurrent, "2/29/2024", "IF"},  // a leap day: the 28th of 2022
        ConversionCase{MDY, "8/8/2021", kCurrent, "not a date", "AA"},
        ConversionCase{MDY, "", kCurrent, "8/8/2021", "AB"},           // default start
        ConversionCase{DMY, "8/8/2021", kCurrent, "1/9/2021", "BA"},
        ConversionCase{DMY, "8/8/2021", kCurrent, "9/1/2021", "GF"},   // 9 January: before the start, a year on
        // Codes and day numbers to dates.
        ConversionCase{MDY, "8/8/2021", kCurrent, "AB", "08-08-21"},
        ConversionCase{DMY, "8/8/2021", kCurrent, "AB", "08-08-21"},
        ConversionCase{MDY, "8/8/2021", kCurrent, "BA", "09-01-21"},
        ConversionCase{DMY, "8/8/2021", kCurrent, "BA", "01-09-21"},
        ConversionCase{MDY, "8/8/2021", kCurrent, "AA", "08-07-21"},
        ConversionCase{MDY, "8/8/2021", kCurrent, "ZZ", "08-07-22"},   // read as day 365
        ConversionCase{MDY, "8/8/2021", kCurrent, "12", "08-19-21"},
        ConversionCase{MDY, "8/8/2021", kCurrent, "AM", "08-19-21"},   // the code of day 12
        ConversionCase{MDY, "8/8/2021", kCurrent, "9e9", "10-22-21"},  // an absurd number stays a date
        ConversionCase{DMY, "Aug 8, 2021", kCurrent, "EA", "15-11-21"},
        // Archives: the label's years win over the start date's.
        ConversionCase{MDY, "Aug 8, 2021", kArchive2020, "AB", "08-08-20"},
        ConversionCase{MDY, "Aug 8, 2021", kArchive2020, "IU", "03-15-21"},
        ConversionCase{MDY, "Aug 8, 2021", kArchive2020, "CT", "10-15-20"},
        ConversionCase{DMY, "Aug 8, 2021", kArchive2020, "IU", "15-03-21"},
        ConversionCase{MDY, "Aug 8, 2021", kArchive2020, "3/15/2021", "IU"},
        ConversionCase{MDY, "Aug 8, 2021", kArchive2020, "OO", "08-06-21"},  // the last week is the second year
        ConversionCase{MDY, "8/8/2021", ArchivedData(2006), "BA", "09-01-06"},
        // An archive without years counts from the start date as it stands.
        ConversionCase{MDY, "8/8/2019", kBareArchive, "AB", "08-08-19"},
        ConversionCase{MDY, "8/8/2019", kBareArchive, "9/1/2019", "BA"},
        ConversionCase{MDY, "", kBareArchive, "BA", "09-01-21"},
        // Last year's view sets its own start date: no year is patched in.
        ConversionCase{MDY, "8/8/2020", LastYearData(2021), "AB", "08-08-20"},
        ConversionCase{MDY, "8/8/2021", LastYearData(2021), "AB", "08-08-21"}));

// The conversion has a lasting effect on the state: the year in the start date is replaced by the
// archive's first year and the result is also put in YearStartWork. Code that reads StartUpDate
// afterwards sees 2020, not 2021.
TEST(DateCodeArchive, StartDateTakesTheArchiveYear) {
  TestState t;
  t.s().core.StartUpDate = "Aug 8, 2021";
  t.s().core.dataYear = kArchive2020;
  EXPECT_EQ(DateCode(t.s(), "AB"), "08-08-20");
  EXPECT_EQ(t.s().core.StartUpDate, "Aug 8, 2020");
  EXPECT_EQ(t.s().core.YearStartWork, "Aug 8, 2020");
}

// With no year to take over, the start date must keep its text exactly.
TEST(DateCodeArchive, LabelWithoutYearsLeavesTheStartDate) {
  TestState t;
  t.s().core.StartUpDate = "8/8/2019";
  t.s().core.dataYear = kBareArchive;
  DateCode(t.s(), "AB");
  EXPECT_EQ(t.s().core.StartUpDate, "8/8/2019");
}

// No start date is set here, so DateCode fills in the default and leaves it in the state for later
// calls.
TEST(DateCodeDefaults, EmptyStartDateTakesTheConfiguredOne) {
  TestState t;
  DateCode(t.s(), "AB");
  EXPECT_EQ(t.s().core.StartUpDate, "AUG 8, 2021");
}

TEST(DateCodeLeapYear, TheDayBeforeTheAnniversaryIsTheLastDayNotNoDate) {
  // Today in a leap year: a year on, one day is taken off for 29 February.
  TestState t(StateOptions{MDY, DateTime{Date{2024, 3, 1}, 9, 0, 0}});
  t.s().core.StartUpDate = "8/8/2023";
  // 8/8/2024 lies 366 days after the start, which makes it day 367; less the leap day and less 365
  // it is day 1 again. 8/7/2024 is day 366, less the leap day 365, so OP.
  EXPECT_EQ(DateCode(t.s(), "8/8/2024"), "AB");
  EXPECT_EQ(DateCode(t.s(), "8/7/2024"), "OP");
}

TEST(DayNumberTable, LastTwoCharactersAtMost365) {
  // The last two characters count, so a whole history entry can be passed: `Do1A1XBA` gives BA,
  // 25. OQ would be 366 and is held at 365, and text shorter than two characters gives 0.
  const std::vector<std::pair<std::string, int>> cases = {
      {"AA", 0}, {"AB", 1}, {"AY", 24}, {"BA", 25}, {"EA", 100}, {"IA", 200},
      {"OP", 365}, {"OQ", 365}, {"ZZ", 365}, {"Do1A1XBA", 25}, {"A", 0}, {"", 0}};
  for (const auto& [code, n] : cases) EXPECT_EQ(DayNumber(code), n) << code;
}

TEST(DayNumberTable, CodesOfDaysRoundTrip) {
  // The second letter runs from A to Y, so 24 is AY and 25 is BA. That keeps the codes unique and
  // in text order; 365 is 14 * 25 + 15, OP.
  for (int n = 0; n <= 365; ++n) EXPECT_EQ(DayNumber(DayCodeOf(n)), n);
  EXPECT_EQ(DayCodeOf(24), "AY");
  EXPECT_EQ(DayCodeOf(100), "EA");
  EXPECT_EQ(DayCodeOf(365), "OP");
  // Codes sort as text in date order.
  for (int n = 1; n <= 365; ++n) EXPECT_LT(DayCodeOf(n - 1), DayCodeOf(n));
}

// MakeShortDate takes its text by reference and may change it, so the text is compared after the
// call too.
struct ShortDateCase {
  DateOrder order;
  std::string in;
  bool isDate;
  std::string textAfter;
  std::string dateWork;
};

TEST(MakeShortDateTable, MonthAndDayInTheSystemOrder) {
  // `08-15-21-` loses its trailing dash and then reads as a date. 15/8/2021 is no date with the
  // month first, as there is no month 15.
  const std::vector<ShortDateCase> cases = {
      {MDY, "8/15/2021", true, "8/15/2021", "08-15"},
      {DMY, "15/8/2021", true, "15/8/2021", "15-08"},
      {MDY, "08-15-21-", true, "08-15-21", "08-15"},
      {DMY, "Aug 15, 2021", true, "Aug 15, 2021", "15-08"},
      {MDY, "15/8/2021", false, "15/8/2021", "kept"},
      {MDY, "hello", false, "hello", "kept"},
  };
  for (const ShortDateCase& c : cases) {
    TestState t(StateOptions{c.order});
    // A marker that shows whether the register was written: it must survive when the text is no
    // date.
    t.s().core.registers.DateWork = "kept";
    std::string text = c.in;
    EXPECT_EQ(MakeShortDate(t.s(), text), c.isDate) << c.in;
    EXPECT_EQ(text, c.textAfter) << c.in;
    EXPECT_EQ(t.s().core.registers.DateWork, c.dateWork) << c.in;
  }
}

// The date order changes the USA flag and the date text, but not the day code: both systems must
// get BO, 25 + 14 = 39.
TEST(TodayRoutine, SetsOrderCodeAndDateText) {
  TestState us;
  us.s().core.StartUpDate = "8/8/2021";
  TODAY(us.s());
  EXPECT_TRUE(us.s().core.USA);
  EXPECT_EQ(us.s().core.dj, "BO");  // 15 September is day 39
  EXPECT_EQ(us.s().core.dt, "09-15-21");

  TestState uk(StateOptions{DMY});
  uk.s().core.StartUpDate = "8/8/2021";
  TODAY(uk.s());
  EXPECT_FALSE(uk.s().core.USA);
  EXPECT_EQ(uk.s().core.dj, "BO");
  EXPECT_EQ(uk.s().core.dt, "15-09-21");
}

// An archive is named by its first year, but last year's view is made from the year that follows:
// 2021 gives 2020-2021.
TEST(DataYearLabels, MadeFromTheValue) {
  EXPECT_EQ(DataYearLabel(ArchivedData(2020)), "Archived Data 2020-2021");
  EXPECT_EQ(DataYearLabel(ArchivedData(2006)), "Archived Data 2006-2007");
  EXPECT_EQ(DataYearLabel(ArchivedData(0)), "Archived Data");
  EXPECT_EQ(DataYearLabel(LastYearData(2021)), "2020-2021");
  EXPECT_EQ(DataYearLabel(CurrentData()), "current");
}

}  // namespace
}  // namespace kvt
