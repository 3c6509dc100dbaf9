/*
 * Checks how dates and times are read from typed text and written back under the system's
 * settings. Parse takes a text and a default year and gives a date or nothing. The month or day
 * order decides purely numeric texts, while a leading four-digit year or a month name settles the
 * order by itself. Writing follows the short date pattern, and the read-back test ties both
 * directions together.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/clock/Date.h"

namespace kvt {
namespace {

// The last setting picks the twelve-hour clock. It matters for LongTime and not for these dates.
DateFormat MonthFirst() { return DateFormat(DateSettings{DateOrder::MonthFirst, "m/d/yyyy", true}); }
DateFormat DayFirst() { return DateFormat(DateSettings{DateOrder::DayFirst, "d/m/yyyy", true}); }

// No text in the table names 2022, so a result in that year must come from the default. It is no
// leap year, which makes "2/29" without a year no date.
constexpr int kDefaultYear = 2022;
const std::optional<Date> kNone = std::nullopt;

// One text with the date expected under each order. An empty one means that the text must be
// refused, not read in the other order.
struct ParseCase {
  const char* text;
  std::optional<Date> monthFirst;
  std::optional<Date> dayFirst;
};

// Comparing these texts instead of the optionals makes a failure readable, and a refused text
// shows as "no date".
std::string Show(const std::optional<Date>& d) {
  if (!d) return "no date";
  return std::to_string(d->year) + "-" + std::to_string(d->month) + "-" + std::to_string(d->day);
}

// Each text is read under both orders. "9/1/2021" is 1 September or 9 January, while "8/15/2021"
// has no meaning with the day first, as the parts are never swapped to make a date fit.
TEST(DateFormatParse, TableInBothOrders) {
  // Years of one or two digits up to 29 belong to 2000 and later, from 30 on to 1900, so "8.15.29"
  // is 2029 and "8.15.30" is 1930. Three or five digits are refused. With a month name the year
  // has to come last. Phone numbers and texts with a time or anything else behind the date must
  // not pass as dates.
  const ParseCase cases[] = {
      // Numeric texts follow the system order, and only that order.
      {"8/15/2021", Date{2021, 8, 15}, kNone},
      {"15/8/2021", kNone, Date{2021, 8, 15}},
      {"13/1/2021", kNone, Date{2021, 1, 13}},
      {"1/13/2021", Date{2021, 1, 13}, kNone},
      {"9/1/2021", Date{2021, 9, 1}, Date{2021, 1, 9}},
      {"09-11-02", Date{2002, 9, 11}, Date{2002, 11, 9}},
      {"2/30/2021", kNone, kNone},
      {"30/2/2021", kNone, kNone},
      {"2/29/2020", Date{2020, 2, 29}, kNone},
      {"29/2/2021", kNone, kNone},
      {"29/2/2024", kNone, Date{2024, 2, 29}},
      {"4/31/2021", kNone, kNone},
      {"0/15/2021", kNone, kNone},
      {"8/0/2021", kNone, kNone},
      {"8/15/0000", kNone, kNone},
      // Two-digit and one-digit years.
      {"8.15.29", Date{2029, 8, 15}, kNone},
      {"8.15.30", Date{1930, 8, 15}, kNone},
      {"1/1/00", Date{2000, 1, 1}, Date{2000, 1, 1}},
      {"1/1/99", Date{1999, 1, 1}, Date{1999, 1, 1}},
      {"1/1/5", Date{2005, 1, 1}, Date{2005, 1, 1}},
      {"8/15/21", Date{2021, 8, 15}, kNone},
      // Separators, one kind throughout.
      {"8-15-2021", Date{2021, 8, 15}, kNone},
      {"8.15.2021", Date{2021, 8, 15}, kNone},
      {"8 15 2021", Date{2021, 8, 15}, kNone},
      {"  8/15/2021\t", Date{2021, 8, 15}, kNone},
      {"8/15-2021", kNone, kNone},
      {"8//15/2021", kNone, kNone},
      {"8,15,2021", kNone, kNone},
      // Year first is always year, month, day.
      {"2021-08-15", Date{2021, 8, 15}, Date{2021, 8, 15}},
      {"2021/8/5", Date{2021, 8, 5}, Date{2021, 8, 5}},
      {"2021-02-30", kNone, kNone},
      {"2021-13-01", kNone, kNone},
      // Month names.
      {"AUG 8, 2021", Date{2021, 8, 8}, Date{2021, 8, 8}},
      {"Aug 8, 2021", Date{2021, 8, 8}, Date{2021, 8, 8}},
      {"august 8 2021", Date{2021, 8, 8}, Date{2021, 8, 8}},
      {"8 Aug 2021", Date{2021, 8, 8}, Date{2021, 8, 8}},
      {"08-Aug-2021", Date{2021, 8, 8}, Date{2021, 8, 8}},
      {"Aug. 8, 21", Date{2021, 8, 8}, Date{2021, 8, 8}},
      {"Feb 29, 2021", kNone, kNone},
      {"Aug 32, 2021", kNone, kNone},
      {"Foo 8, 2021", kNone, kNone},
      {"Aug 2021", kNone, kNone},
      {"2021 Aug 8", kNone, kNone},
      {"8 2021 Aug", kNone, kNone},
      {"Aug8, 2021", kNone, kNone},
      {"Aug Sep 2021", kNone, kNone},
      // Without a year: the default year.
      {"8/15", Date{kDefaultYear, 8, 15}, kNone},
      {"15/8", kNone, Date{kDefaultYear, 8, 15}},
      {"Aug 15", Date{kDefaultYear, 8, 15}, Date{kDefaultYear, 8, 15}},
      {"15 Aug", Date{kDefaultYear, 8, 15}, Date{kDefaultYear, 8, 15}},
      {"2/29", kNone, kNone},  // 2022 has none
      {"3.5", Date{kDefaultYear, 3, 5}, Date{kDefaultYear, 5, 3}},
      // Not dates at all.
      {"", kNone, kNone},
      {"   ", kNone, kNone},
      {"12", kNone, kNone},
      {"AB", kNone, kNone},
      {"hello", kNone, kNone},
      {"8/15/2021/1", kNone, kNone},
      {"8/15/202", kNone, kNone},
      {"8/15/20211", kNone, kNone},
      {"123/1/2021", kNone, kNone},
      {"-8/15/2021", kNone, kNone},
      {"8/15/2021-", kNone, kNone},
      {"8/15/2021 10:15", kNone, kNone},
      {"555-0199", kNone, kNone},
      {"(555) 010-0199", kNone, kNone},
      {"8/15/2021x", kNone, kNone},
  };
  const DateFormat mf = MonthFirst(), df = DayFirst();
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(Show(mf.Parse(c.text, kDefaultYear)), Show(c.monthFirst)) << "month first";
    EXPECT_EQ(Show(df.Parse(c.text, kDefaultYear)), Show(c.dayFirst)) << "day first";
    // IsDate has to agree with Parse on every row, so that a text it accepts can also be read.
    EXPECT_EQ(mf.IsDate(c.text, kDefaultYear), c.monthFirst.has_value());
    EXPECT_EQ(df.IsDate(c.text, kDefaultYear), c.dayFirst.has_value());
  }
}

// The default year fills a gap and never replaces a written year. With 0 as the default there is
// no valid year to fill in, so "8/15" is no date.
TEST(DateFormatParse, DefaultYearOnlyForTextsWithoutOne) {
  const DateFormat mf = MonthFirst();
  EXPECT_EQ(mf.Parse("2/29", 2024), (Date{2024, 2, 29}));
  EXPECT_EQ(mf.Parse("Aug 8", 2030), (Date{2030, 8, 8}));
  EXPECT_EQ(mf.Parse("Aug 8, 2021", 2030), (Date{2021, 8, 8}));
  EXPECT_EQ(mf.Parse("8/15", 0), std::nullopt);  // no valid year to take
}

TEST(DateFormatWrite, ShortDatePatterns) {
  struct Case {
    const char* pattern;
    Date date;
    const char* text;
  };
  // One letter writes a number without a leading zero and two letters write two digits. Capital M
  // counts as m, and the separators are copied as they stand.
  const Case cases[] = {
      {"m/d/yyyy", {2021, 8, 5}, "8/5/2021"},   {"mm/dd/yyyy", {2021, 8, 5}, "08/05/2021"},
      {"dd.mm.yy", {2021, 8, 5}, "05.08.21"},   {"d/m/yyyy", {2021, 8, 5}, "5/8/2021"},
      {"yyyy-mm-dd", {2021, 8, 5}, "2021-08-05"}, {"M/d/yyyy", {2021, 12, 25}, "12/25/2021"},
      {"m/d/yy", {2005, 1, 9}, "1/9/05"},       {"m/d/yy", {1999, 1, 9}, "1/9/99"},
      {"d m yyyy", {2021, 8, 15}, "15 8 2021"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // The order is MonthFirst for all rows, even for "dd.mm.yy", which shows that ShortDate goes
    // by the pattern alone.
    EXPECT_EQ(DateFormat(DateSettings{DateOrder::MonthFirst, c.pattern, true}).ShortDate(c.date), c.text);
  }
  // No date is written as an empty text.
  EXPECT_EQ(MonthFirst().ShortDate(Date{}), "");
}

// A pattern with the year first counts as MonthFirst, because its month stands before its day.
TEST(DateFormatWrite, PatternOrders) {
  EXPECT_EQ(ShortDatePatternOrder("m/d/yyyy"), DateOrder::MonthFirst);
  EXPECT_EQ(ShortDatePatternOrder("MM-dd-yy"), DateOrder::MonthFirst);
  EXPECT_EQ(ShortDatePatternOrder("dd/mm/yyyy"), DateOrder::DayFirst);
  EXPECT_EQ(ShortDatePatternOrder("d.m.yy"), DateOrder::DayFirst);
  EXPECT_EQ(ShortDatePatternOrder("d m yyyy"), DateOrder::DayFirst);
  EXPECT_EQ(ShortDatePatternOrder("yyyy-mm-dd"), DateOrder::MonthFirst);
  // Refused patterns include those with a missing or doubled part, mixed or doubled separators, a
  // month name, a year of one or three letters, a two-digit year in front or a trailing blank. The
  // year first with the day second is refused as well.
  for (const char* bad : {"", "m/d", "m/d-yyyy", "mmm d yyyy", "yy-mm-dd", "m/d/yyy", "dd/mm/yyyy ",
                          "m/d/y", "d/d/yyyy", "m:d:yyyy", "m//d//yyyy", "yyyy-dd-mm"}) {
    EXPECT_EQ(ShortDatePatternOrder(bad), std::nullopt) << bad;
  }
}

// Whatever the system writes in an accepted pattern it reads back.
TEST(DateFormatWrite, AcceptedPatternsReadBack) {
  // Every pattern in this list must be one that ShortDatePatternOrder accepts, since its result is
  // used below without a check.
  for (const char* pattern : {"m/d/yyyy", "mm/dd/yyyy", "d/m/yyyy", "dd.mm.yy", "yyyy-mm-dd",
                              "m-d-yy", "d m yyyy", "yyyy.m.d"}) {
    SCOPED_TRACE(pattern);
    const DateFormat f(DateSettings{*ShortDatePatternOrder(pattern), pattern, true});
    // The range is exactly the hundred years that a two-digit year can stand for. One day earlier,
    // 12/31/29 would be read back as 2029.
    for (long s = DaySerial({1930, 1, 1}); s <= DaySerial({2029, 12, 31}); s += 37) {
      const Date d = FromSerial(s);
      // The patterns all write a year, so the default 1990 must not show up in the result.
      ASSERT_EQ(f.Parse(f.ShortDate(d), 1990), d) << f.ShortDate(d);
    }
  }
}

// Day and month take two digits each in the system's order, whatever the short date pattern says.
// The separator is a hyphen unless one is given, and the last argument asks for a four-digit year.
TEST(DateFormatWrite, TwoDigitDateInSystemOrder) {
  EXPECT_EQ(MonthFirst().TwoDigitDate({2021, 8, 8}), "08-08-21");
  EXPECT_EQ(MonthFirst().TwoDigitDate({2021, 9, 1}), "09-01-21");
  EXPECT_EQ(DayFirst().TwoDigitDate({2021, 9, 1}), "01-09-21");
  EXPECT_EQ(MonthFirst().TwoDigitDate({2005, 12, 25}, '/'), "12/25/05");
  EXPECT_EQ(DayFirst().TwoDigitDate({2021, 9, 1}, '/', true), "01/09/2021");
  EXPECT_EQ(MonthFirst().TwoDigitDate(Date{}), "");
  // The system reads its own two-digit form back.
  EXPECT_EQ(DayFirst().Parse(DayFirst().TwoDigitDate({2021, 9, 1}), 1990), (Date{2021, 9, 1}));
}

// Hour 0 is 12 AM and hour 12 is 12 PM. The twelve-hour long form has no leading zero on the hour,
// the other one does.
TEST(DateFormatWrite, TimeForms) {
  const DateFormat twelve = MonthFirst();
  const DateFormat twentyFour(DateSettings{DateOrder::DayFirst, "d/m/yyyy", false});
  struct Case {
    int h, m, s;
    const char* twelveHour;
    const char* twentyFourHour;
    const char* medium;
  };
  const Case cases[] = {
      {10, 15, 0, "10:15:00 AM", "10:15:00", "10:15 AM"}, {0, 0, 0, "12:00:00 AM", "00:00:00", "12:00 AM"},
      {9, 5, 7, "9:05:07 AM", "09:05:07", "09:05 AM"},    {12, 0, 5, "12:00:05 PM", "12:00:05", "12:00 PM"},
      {13, 5, 9, "1:05:09 PM", "13:05:09", "01:05 PM"},   {23, 59, 59, "11:59:59 PM", "23:59:59", "11:59 PM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(twelve.LongTime(c.h, c.m, c.s), c.twelveHour);
    EXPECT_EQ(twentyFour.LongTime(c.h, c.m, c.s), c.twentyFourHour);
    // MediumTime is static, so it knows no settings: it uses the twelve-hour clock with a
    // two-digit hour and drops the seconds, so 13:05:09 becomes 01:05 PM.
    EXPECT_EQ(DateFormat::MediumTime(c.h, c.m), c.medium);
  }
}

}  // namespace
}  // namespace kvt
