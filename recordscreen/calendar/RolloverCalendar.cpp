/*
 * Lays the last 14 days out on a three-week grid and fills it from the current record's history
 * slots. The first pass places the days; the second walks the slots, finds each event's cell by
 * its day of the month, and adds a coloured square and its demerits. The walk relies on newer
 * entries coming first, because it stops at the first one that is too old.
 */
#include "recordscreen/calendar/RolloverCalendar.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "core/standing/DemeritValues.h"
#include "platform/clock/Date.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The day of the month of a day code, as two digits, in the system's date order.
std::string DayOfMonthOfCode(ProgramState& s, const std::string& code) {
  const std::string text = DateCode(s, code);
  if (text.size() < 5) return {};
  return SystemReadsMonthFirst(s.dates) ? text.substr(3, 2) : text.substr(0, 2);
}

// Reads the first character unchecked, so the caller lets only A, D and T entries through.
long CalendarDemerits(const ProgramState& s, const HistoryEntry& e) {
  const SiteTables& site = s.core.site;
  switch (e.Text()[0]) {
    case 'A': return DirectAssignmentDemerits(site, e.Text()[5], s.core.kvt.SpecialRequest.find('k') != std::string::npos);
    case 'D': return InfractionDemeritsOf(site, e.Text()[3]);
    case 'T': return MinorDemeritsOf(site, e.Text()[3]);
    default: return 0;
  }
}

Color SquareColour(const HistoryEntry& e) {
  switch (e.Text()[0]) {
    case 'A': return kCalendarDirect;
    case 'D': return e.Text().find('@') != std::string_view::npos ? kCalendarNonProg : kCalendarInfraction;
    default: return kCalendarMinor;
  }
}

}  // namespace

// Today (i = 14) falls in the third week: 14 on a Sunday, 20 on a Saturday. On a Wednesday (4) the
// window runs from cell 4 to cell 17.
int CalendarCellOf(int i, int weekday) { return weekday - 1 + i; }

RolloverCalendar BuildRolloverCalendar(ProgramState& s) {
  RolloverCalendar cells;
  const CoreState& c = s.core;
  const int today = DayNumber(c.dj);
  const int weekday = Weekday(SchoolToday(s));
  for (int i = 14; i >= 1; --i) {
    const int day = today - 14 + i;
    // Days before day 1 have no cell, and the remaining ones are older still.
    if (day < 1) break;
    CalendarCell& cell = cells[static_cast<std::size_t>(CalendarCellOf(i, weekday))];
    cell.shown = true;
    cell.dayOfMonth = DayOfMonthOfCode(s, DayCodeOf(day));
    // With ShortWindowDays at 5, i from 10 to 14 is marked: today and the four days before it.
    cell.shortWindow = i > 14 - c.site.ShortWindowDays;
  }
  int counted = today;
  int used = 0;
  long sum = 0;
  for (std::size_t slot = 1; slot <= kHistorySlots; ++slot) {
    const HistoryEntry e = c.CurrentRecord.HistorySlot(slot);
    const std::string text(e.Text());
    const int d = DayNumber(text);
    if (today - d > 14) break;  // older than the window, a free slot or a link
    // Marked entries drop out sooner, but older unmarked ones may still count, so the walk goes
    // on.
    if (text.find('@') != std::string::npos && today - d > c.site.NonProgDays) continue;
    if (d > today) continue;
    if (text[0] != 'A' && text[0] != 'D' && text[0] != 'T') continue;
    const std::string dayOfMonth = DayOfMonthOfCode(s, text.substr(6, 2));
    CalendarCell* cell = nullptr;
    // Fourteen days in a row never repeat a day of the month, so the match is unique. An event
    // exactly 14 days back passes the age test but finds no cell.
    for (CalendarCell& candidate : cells) {
      if (candidate.shown && candidate.dayOfMonth == dayOfMonth) {
        cell = &candidate;
        break;
      }
    }
    if (!cell) continue;
    // A step to an older day restarts the square count and the sum.
    if (d < counted) {
      used = 0;
      sum = 0;
      counted = d;
    }
    if (used < kSquaresPerDay) {
      cell->squares[static_cast<std::size_t>(used)] = SquareColour(e);
    } else {
      // A ninth event turns the eighth square to the overflow colour, and later ones repaint it;
      // the count stays at 8.
      used = kSquaresPerDay - 1;
      cell->squares[kSquaresPerDay - 1] = kCalendarOverflow;
    }
    ++used;
    cell->squaresUsed = std::max(cell->squaresUsed, used);
    // Events beyond the last square still add their demerits. A day without events keeps an empty
    // total, not zero.
    sum += CalendarDemerits(s, e);
    cell->demerits = sum;
  }
  return cells;
}

}  // namespace kvt
