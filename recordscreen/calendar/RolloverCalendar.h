#pragma once
// The 14-day roll-over window as a calendar of three weeks: which cell
// holds which day, the coloured squares of each day's events and the day's
// demerits, from the record's own history slots.

#include <array>
#include <optional>
#include <string>

#include "platform/ui/Colors.h"

namespace kvt {

struct ProgramState;

inline constexpr int kCalendarCells = 21;
inline constexpr int kSquaresPerDay = 8;

struct CalendarCell {
  bool shown = false;
  std::string dayOfMonth;   // two digits
  bool shortWindow = false; // the digits are blue
  int squaresUsed = 0;
  std::array<std::optional<Color>, kSquaresPerDay> squares{};
  std::optional<long> demerits;
};

using RolloverCalendar = std::array<CalendarCell, kCalendarCells>;

// The cell of day `day` (i from 14 down to 1 is day today - 14 + i) for
// today's weekday (1 Sunday .. 7 Saturday).
int CalendarCellOf(int i, int weekday);

// The calendar of CurrentRecord for today.
RolloverCalendar BuildRolloverCalendar(ProgramState& s);

inline constexpr Color kCalendarInfraction = ui::Rgb(192, 255, 192);
inline constexpr Color kCalendarNonProg = ui::Rgb(0, 0, 255);
inline constexpr Color kCalendarMinor = ui::Rgb(255, 255, 0);
inline constexpr Color kCalendarDirect = ui::Rgb(0, 0, 0);
inline constexpr Color kCalendarOverflow = ui::Rgb(255, 0, 0);

}  // namespace kvt
