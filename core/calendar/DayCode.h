#pragma once
// Day codes: two capital letters counting days from the school-year start
// date StartUpDate, n = 25 x (c1 - "A") + (c2 - "A"); "AB" is the start,
// "AA" means no date, "OP" (365) is the last day. Within one school year
// the text order of codes is their date order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/Date.h"

namespace kvt {

struct ProgramState;

inline constexpr int kLastDayNumber = 365;
inline constexpr std::string_view kNoDateCode = "AA";

// Day number of the last two characters of code, at most 365. A text of
// fewer than two characters counts as day 0.
inline int DayNumber(std::string_view code) {
  if (code.size() < 2) return 0;
  const auto c1 = static_cast<unsigned char>(code[code.size() - 2]);
  const auto c2 = static_cast<unsigned char>(code[code.size() - 1]);
  const int n = 25 * (static_cast<int>(c1) - 65) + (static_cast<int>(c2) - 65);
  return n < kLastDayNumber ? n : kLastDayNumber;
}
// The code of day n, 0 to 365 (others are brought into that range).
std::string DayCodeOf(int n);

// Converts one value: a text of fewer than 4 characters (a day number
// with a non-zero value, else a day code) becomes the date text
// "mm-dd-yy" (day first when the system reads dates day first); a longer
// text is a date and becomes its day code, or "AA" when it is no date.
// Sets StartUpDate to its default when empty, patches it in archive mode,
// and keeps the start used in YearStartWork.
std::string DateCode(ProgramState& s, const std::string& work);
// The same on the register: DateWork is converted in place.
void DateCode(ProgramState& s);

// The month and day of dateText (a trailing "-" dropped first) as two
// digits each, joined by "-", in the system's order; nothing when it is
// no date.
std::optional<std::string> ShortDateText(ProgramState& s, std::string_view dateText);
// The same on the register: DateWork takes the text (a trailing "-" also
// leaves dateText) and true; no date leaves DateWork as it was and false.
bool MakeShortDate(ProgramState& s, std::string& dateText);

// Today as the school's calendar has it: today's month and day in the
// school year StartUpDate begins (29 February, in a year without one, is
// the 28th). A school kept in an earlier year (the sample school) sees the
// same day of that year; every screen, file and printout takes this today.
Date SchoolToday(const ProgramState& s);

// A date text as a day of the school's year: its month and day in that
// year (see SchoolToday). A text without a year may name 29 February of
// this calendar year or the school's. nullopt when it is no date.
std::optional<Date> ParseSchoolDate(const ProgramState& s, const std::string& text);

// Sets USA, dj (today's code) and dt (today as a date text), both of
// SchoolToday.
void TODAY(ProgramState& s);

// Whether the system reads "09-11-02" as a date whose day is 11.
bool SystemReadsMonthFirst(const DateFormat& dates);

// The school year's days as date texts, made once for a pass that converts
// every entry of the school: DateCode re-reads the start text and the
// system's date order on every call. Built with DateCode's own steps (the
// start date's default, the archive year), so each answer is the one
// DateCode gives while the start date stays as it was when built.
class DayCodeTable {
 public:
  explicit DayCodeTable(ProgramState& s);
  // DateCode(s, code) for a text of fewer than 4 characters.
  std::string DateOf(std::string_view code) const;
  // The same into out, its buffer kept.
  void DateInto(std::string_view code, std::string& out) const;
  // DateCode(s, text) for a date text, when the text is one the table
  // writes (otherwise nothing: ask DateCode); dated tells whether the
  // system reads the text as a date of the school year's first year.
  struct Coded {
    std::string code;
    bool dated = false;
  };
  const Coded* CodeOf(std::string_view dateText) const;

 private:
  Date start_;
  bool monthFirst_ = true;
  std::vector<std::string> dates_;  // by day number, 0 to 365
  // By the eight bytes of each date text it writes, in order.
  std::vector<std::pair<std::uint64_t, Coded>> codes_;
};

}  // namespace kvt
