#pragma once
// One date module for the whole program: calendar dates, day arithmetic,
// and reading and writing date texts in the system's date order.

#include <optional>
#include <string>
#include <utility>

namespace kvt {

struct Date {
  int year = 0, month = 0, day = 0;  // year 0 = no date
  auto operator<=>(const Date&) const = default;
  bool IsSet() const { return year != 0; }
};

enum class DateOrder { MonthFirst, DayFirst };

// Installation settings for dates ("the system's" formats).
struct DateSettings {
  DateOrder order = DateOrder::MonthFirst;
  // Short date pattern with d, dd, m, mm, yy, yyyy and a separator,
  // e.g. "m/d/yyyy" or "dd/mm/yyyy".
  std::string shortDate = "m/d/yyyy";
  bool twelveHour = true;  // long time form "10:15:00 AM" or "10:15:00"
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
// Years 100..9999 (the original's range), a real month and day.
bool IsValidDate(const Date& d);

// Serial day number (days since 1899-12-30, as the original's date serials:
// 1900-01-01 is 2). Month and day outside their range roll over the way the
// original's DateSerial did: month 13 is January of the next year, day 0
// the last day of the month before.
long DaySerial(const Date& d);
Date FromSerial(long serial);
Date AddDays(const Date& d, long days);
long DaysBetween(const Date& from, const Date& to);  // to - from
int Weekday(const Date& d);                          // 1 = Sunday .. 7 = Saturday

// The order a short date pattern writes day and month in; nullopt when the
// pattern is not one the program can read back: d, m and y parts exactly
// once each, in m-d-y, d-m-y or yyyy-m-d order, joined by one of / - . or
// a blank.
std::optional<DateOrder> ShortDatePatternOrder(const std::string& pattern);

class DateFormat {
 public:
  explicit DateFormat(DateSettings settings = {}) : s_(std::move(settings)) {}
  const DateSettings& Settings() const { return s_; }

  // Reads "8/15/2021", "15/8/21" (system order), "2021-08-15", "AUG 8, 2021",
  // "Aug 8, 2021", "8 Aug 2021", and month-day texts without a year ("8/15",
  // "Aug 15"), which take defaultYear. nullopt when not a date.
  // Separators: / - . and blanks (one kind throughout a numeric text); month
  // names are the three-letter abbreviations or full names in any case.
  // Two-digit years: 00-29 are 2000s, 30-99 1900s. A text that does not
  // fit the system order is no date ("13/1/2021" month first), never read
  // the other way round.
  std::optional<Date> Parse(const std::string& text, int defaultYear) const;
  bool IsDate(const std::string& text, int defaultYear) const { return Parse(text, defaultYear).has_value(); }

  std::string ShortDate(const Date& d) const;      // system short date form
  // Two-digit parts in system order: "08-15-21" or "15-08-21" with sep.
  std::string TwoDigitDate(const Date& d, char sep = '-', bool fourDigitYear = false) const;
  // "10:15:00 AM" / "9:05:00 AM" (12-hour) or "09:05:00" (24-hour).
  std::string LongTime(int hour, int minute, int second) const;
  // The original's medium time form: "09:05 AM", always 12-hour.
  static std::string MediumTime(int hour, int minute);

 private:
  DateSettings s_;
};

// "JAN".."DEC" month names, and "January".. for long forms; "" outside 1..12.
std::string MonthAbbrev(int month);
std::string MonthName(int month);
// "Sunday".."Saturday" for Weekday's 1..7; "" otherwise.
std::string WeekdayName(int weekday);

}  // namespace kvt
