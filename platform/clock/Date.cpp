/*
 * Does calendar arithmetic by turning a date into a count of days, working on that number and
 * turning it back. DaysFromCivil and CivilFromDays are inverse to each other and count from 1970;
 * the public serials are the same count moved to start at 1899-12-30. Adding days, differences and
 * weekdays all go through DaySerial, so they share its rollover of months and days out of range.
 */
#include "platform/clock/Date.h"

#include <array>

namespace kvt {
namespace {

constexpr std::array<const char*, 12> kMonthAbbrevs = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// C++ division rounds towards zero, which would put negative values in the wrong year or era: -1 /
// 12 is 0, while FloorDiv gives -1 and FloorMod 11.
constexpr long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
constexpr long FloorMod(long a, long b) { return a - FloorDiv(a, b) * b; }

// Days from 1970-01-01 in the proleptic Gregorian calendar (month 1..12).
constexpr long DaysFromCivil(long y, long m, long d) {
  // The year is counted from March, so a leap day falls at its very end and January and February
  // belong to the year before.
  y -= m <= 2 ? 1 : 0;
  const long era = FloorDiv(y, 400);
  const long yoe = y - era * 400;
  // March to July have 153 days together, and the formula spreads them: April gives (153 + 2) / 5
  // = 31 days before it, May 61.
  const long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date CivilFromDays(long z) {
  z += 719468;
  const long era = FloorDiv(z, 146097);
  const long doe = z - era * 146097;
  // The corrections take out the leap days before dividing by 365. Day 1460, a 29 February, gives
  // 1459 / 365 = 3 and stays in year 3, where a plain division would say 4.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return Date{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

constexpr long kSerialEpoch = DaysFromCivil(1899, 12, 30);

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[static_cast<std::size_t>(month - 1)];
}

bool IsValidDate(const Date& d) {
  // The month needs no test of its own: DaysInMonth gives 0 for a bad one, and no day fits then.
  return d.year >= 100 && d.year <= 9999 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

long DaySerial(const Date& d) {
  // Month 13 of 2021 has index 12 and becomes January 2022; month 0 has index -1 and becomes
  // December 2020. The day is added afterwards from the first of that month, so it may run over
  // either end.
  const long monthIndex = static_cast<long>(d.month) - 1;
  const long year = d.year + FloorDiv(monthIndex, 12);
  const long month = FloorMod(monthIndex, 12) + 1;
  return DaysFromCivil(year, month, 1) + (static_cast<long>(d.day) - 1) - kSerialEpoch;
}

Date FromSerial(long serial) { return CivilFromDays(serial + kSerialEpoch); }

Date AddDays(const Date& d, long days) { return FromSerial(DaySerial(d) + days); }

long DaysBetween(const Date& from, const Date& to) { return DaySerial(to) - DaySerial(from); }

int Weekday(const Date& d) {
  // Serial 0 (1899-12-30) was a Saturday.
  return static_cast<int>(FloorMod(DaySerial(d) + 6, 7)) + 1;
}

std::string MonthAbbrev(int month) {
  if (month < 1 || month > 12) return "";
  return kMonthAbbrevs[static_cast<std::size_t>(month - 1)];
}

std::string MonthName(int month) {
  if (month < 1 || month > 12) return "";
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string WeekdayName(int weekday) {
  if (weekday < 1 || weekday > 7) return "";
  return kWeekdayNames[static_cast<std::size_t>(weekday - 1)];
}

}  // namespace kvt
