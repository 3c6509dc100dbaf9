#include "core/calendar/DayCode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/services/Text.h"
#include "platform/fs/FieldInput.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Day numbers given as text are bounded so no conversion leaves the
// calendar the date module can write ("9e9" is a number too).
constexpr long kDayNumberBound = 36600;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string TwoDigits(int v) {
  const int x = ((v % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + x / 10), static_cast<char>('0' + x % 10)};
}

std::string MonthAndDay(const Date& d, bool monthFirst) {
  return monthFirst ? TwoDigits(d.month) + "-" + TwoDigits(d.day)
                    : TwoDigits(d.day) + "-" + TwoDigits(d.month);
}

std::string DateTextOf(const Date& d, bool monthFirst) { return MonthAndDay(d, monthFirst) + "-" + TwoDigits(d.year); }

std::string DateText(const DateFormat& dates, const Date& d) { return DateTextOf(d, SystemReadsMonthFirst(dates)); }

// StartUpDate, or its default when empty, with an archive's first year. One
// whose folder gave no year, and last year's view (which sets its own
// start), leave the start date as read.
std::string StartTextOf(const ProgramState& s) {
  const CoreState& c = s.core;
  std::string text = c.StartUpDate.empty() ? s.install.defaultStartDate : c.StartUpDate;
  if (c.dataYear.kind == DataYearKind::Archive && c.dataYear.firstYear != 0) {
    std::string start = RTrim(text);
    if (start.size() >= 2 && IsDigit(start[start.size() - 1]) && IsDigit(start[start.size() - 2])) {
      start.replace(start.size() - 2, 2, TwoDigits(c.dataYear.firstYear));
      if (s.dates.IsDate(start, s.install.schoolYear)) text = start;
    }
  }
  return text;
}

Date StartDateOf(const ProgramState& s, const std::string& startText) {
  if (auto d = s.dates.Parse(RTrim(startText), s.install.schoolYear)) return *d;
  // An unreadable NZ.dat must not misdate: count from the configured start.
  if (auto d = s.dates.Parse(s.install.defaultStartDate, s.install.schoolYear)) return *d;
  return Date{s.install.schoolYear, 8, 8};
}

// Steps shared by both directions: the default start date, the archive
// year, and the start that the conversion counts from.
Date YearStart(ProgramState& s) {
  CoreState& c = s.core;
  c.StartUpDate = StartTextOf(s);
  c.YearStartWork = c.StartUpDate;
  return StartDateOf(s, c.YearStartWork);
}

Date SchoolStart(const ProgramState& s) { return StartDateOf(s, StartTextOf(s)); }

// The day with d's month and day in the year that begins on start: on or
// after start, before its anniversary. 29 February, in a year without one,
// is the 28th.
Date InYearFrom(const Date& start, const Date& d) {
  const auto dated = [&](int year) {
    return Date{year, d.month, std::min(d.day, DaysInMonth(year, d.month))};
  };
  const Date same = dated(start.year);
  return same < start ? dated(start.year + 1) : same;
}

// A text without a year takes today's, or failing that (29 February) one of
// the school year's own.
std::optional<Date> ParseFromStart(const ProgramState& s, const std::string& text, const Date& start) {
  for (int year : {s.clock->Today().year, start.year, start.year + 1}) {
    if (auto d = s.dates.Parse(text, year)) return InYearFrom(start, *d);
  }
  return std::nullopt;
}

// Every date text DateCode writes is "nn-nn-nn": its eight bytes are its key.
constexpr std::size_t kDateTextBytes = 8;
std::uint64_t TextKey(std::string_view text) {
  std::uint64_t key = 0;
  std::memcpy(&key, text.data(), std::min(text.size(), kDateTextBytes));
  return key;
}

// A two-letter code (no number Val reads) is a day of the year's table.
bool IsLetterCode(std::string_view code) {
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

std::string CodeToDateFrom(const Date& start, bool monthFirst, const std::string& work) {
  const double value = Val(work);
  long n = 0;
  if (value != 0 && std::isfinite(value)) {
    n = static_cast<long>(std::clamp(std::round(value), -static_cast<double>(kDayNumberBound),
                                     static_cast<double>(kDayNumberBound)));
  } else {
    n = DayNumber(work);
  }
  // The year comes from the date itself: in archive mode the start already
  // carries the archive's first year.
  return DateTextOf(AddDays(start, n - 1), monthFirst);
}

std::string CodeToDate(ProgramState& s, const std::string& work) {
  const Date start = YearStart(s);
  return CodeToDateFrom(start, SystemReadsMonthFirst(s.dates), work);
}

std::string DateToCodeFrom(const ProgramState& s, const Date& start, const std::string& work) {
  // A date of another year counts as the same day of the school's year, so
  // a school kept in a year of its own sees every day where it is, however
  // many leap days lie between.
  const auto date = ParseFromStart(s, RTrim(work), start);
  if (!date) return std::string(kNoDateCode);
  return DayCodeOf(static_cast<int>(DaysBetween(start, *date) + 1));
}

std::string DateToCode(ProgramState& s, const std::string& work) {
  const Date start = YearStart(s);
  if (s.core.dt.empty()) s.core.dt = DateText(s.dates, InYearFrom(start, s.clock->Today()));
  return DateToCodeFrom(s, start, work);
}

}  // namespace

std::string DayCodeOf(int n) {
  n = std::clamp(n, 0, kLastDayNumber);
  return std::string{static_cast<char>('A' + n / 25), static_cast<char>('A' + n % 25)};
}

std::string DateCode(ProgramState& s, const std::string& work) {
  return work.size() < 4 ? CodeToDate(s, work) : DateToCode(s, work);
}

void DateCode(ProgramState& s) { s.core.registers.DateWork = DateCode(s, s.core.registers.DateWork); }

std::optional<std::string> ShortDateText(ProgramState& s, std::string_view dateText) {
  if (!dateText.empty() && dateText.back() == '-') dateText.remove_suffix(1);
  const auto d = ParseSchoolDate(s, RTrim(dateText));
  if (!d) return std::nullopt;
  return MonthAndDay(*d, SystemReadsMonthFirst(s.dates));
}

bool MakeShortDate(ProgramState& s, std::string& dateText) {
  if (!dateText.empty() && dateText.back() == '-') dateText.pop_back();
  const std::optional<std::string> text = ShortDateText(s, dateText);
  if (!text) return false;
  s.core.registers.DateWork = *text;
  return true;
}

std::optional<Date> ParseSchoolDate(const ProgramState& s, const std::string& text) {
  return ParseFromStart(s, text, SchoolStart(s));
}

Date SchoolToday(const ProgramState& s) { return InYearFrom(SchoolStart(s), s.clock->Today()); }

void TODAY(ProgramState& s) {
  CoreState& c = s.core;
  c.USA = SystemReadsMonthFirst(s.dates);
  c.dj = DateCode(s, s.dates.ShortDate(SchoolToday(s)));
  c.dt = DateCode(s, c.dj);
  c.registers.DateWork = c.dt;  // the register protocol's leftover
}

DayCodeTable::DayCodeTable(ProgramState& s) : start_(YearStart(s)), monthFirst_(SystemReadsMonthFirst(s.dates)) {
  dates_.reserve(kLastDayNumber + 1);
  for (int n = 0; n <= kLastDayNumber; ++n) {
    dates_.push_back(CodeToDateFrom(start_, monthFirst_, DayCodeOf(n)));
    const std::string& text = dates_.back();
    // Through DateCode itself, so a text the table holds answers as it would.
    codes_.emplace_back(TextKey(text), Coded{DateToCodeFrom(s, start_, text), s.dates.IsDate(text, s.install.schoolYear)});
  }
  std::sort(codes_.begin(), codes_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string DayCodeTable::DateOf(std::string_view code) const {
  if (IsLetterCode(code)) return dates_[static_cast<std::size_t>(DayNumber(code))];
  return CodeToDateFrom(start_, monthFirst_, std::string(code));
}

void DayCodeTable::DateInto(std::string_view code, std::string& out) const {
  if (IsLetterCode(code)) out.assign(dates_[static_cast<std::size_t>(DayNumber(code))]);
  else out = CodeToDateFrom(start_, monthFirst_, std::string(code));
}

const DayCodeTable::Coded* DayCodeTable::CodeOf(std::string_view dateText) const {
  if (dateText.size() != kDateTextBytes) return nullptr;
  const std::uint64_t key = TextKey(dateText);
  const auto at = std::lower_bound(codes_.begin(), codes_.end(), key, [](const auto& e, std::uint64_t k) { return e.first < k; });
  return at != codes_.end() && at->first == key ? &at->second : nullptr;
}

bool SystemReadsMonthFirst(const DateFormat& dates) {
  const auto d = dates.Parse("09-11-02", 2002);
  return d && d->day == 11;
}

}  // namespace kvt
