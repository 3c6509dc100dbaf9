#pragma once
// The date window every analysis report reads: its first fill, the counts
// and dates the boxes follow, and the one check a report runs before it
// reads the dates (no date, then reversed dates).

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

struct DateBoxes {
  std::string from, to, daysBack;
};

inline constexpr const char* kNoDaysCount = "###";
inline constexpr const char* kReversedQuestion =
    "Your from date is later than your to date. Would you like to flip them?";
inline constexpr const char* kReversedTitle = "Check your dates!";
inline constexpr const char* kNoDateMessage =
    "The from and to boxes must both hold a date before a report can read them. Examples: 11-04, 11-4, Nov. 4";

// The first fill. This year: to is today; every record whose DataSince is
// blank (or "AA") gets today's code, each in one record write; from is the
// earliest other code, else the year's first day; daysBack counts from to
// to without the first day. An archived year reads no record and leaves
// daysBack as it is (nullopt). A failed write is told; the fill goes on.
struct DateWindowFill {
  std::string from, to;
  std::optional<std::string> daysBack;
};
DateWindowFill InitDateWindow(ProgramState& s);

// The days from..to, both ends counted; "###" when either is no date.
std::string DaysBackText(ProgramState& s, const std::string& from, const std::string& to);
// The from date of a "Days:" count ending at to (a count below 1 is 1),
// through its day code, with an archive's year; nullopt when to is no date.
std::optional<std::string> FromForDaysBack(ProgramState& s, const std::string& to, long days);
// A typed date put into the school year ("11-4" -> "11-04-21"); nullopt
// when it is no date.
std::optional<std::string> NormalisedDate(ProgramState& s, const std::string& text);

// Before a report reads the window: a box that holds no date is told once
// with one message; reversed dates ask to flip them (Yes flips and counts
// again). True only when the report may run; a flip still ends the press.
bool DatesReady(ProgramState& s, DateBoxes& boxes);

// The window as day codes of the school year.
struct DayWindow {
  std::string fromCode, toCode;
};
DayWindow DayWindowOf(ProgramState& s, const DateBoxes& boxes);

}  // namespace kvt
