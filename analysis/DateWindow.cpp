/*
 * Keeps the from date, the to date and the day count of the analysis reports in step. The first
 * fill takes its dates from the student records in the current year and from the year's settings
 * in an archive; later edits go through the conversions between dates and counts. A report calls
 * DatesReady first and then DayWindowOf, which turns the accepted boxes into day codes.
 */
#include "analysis/DateWindow.h"

#include "core/calendar/DayCode.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "core/records/StudentPass.h"
#include "data/StudentRecord.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kFirstDayCode = "AB";

std::string TwoDigitYear(int year) {
  // The second remainder keeps a negative year within 0 to 99; 2007 gives "07".
  const int yy = ((year % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
}

// An archive's window: its school start to 31 July, in the system's order.
DateWindowFill ArchiveWindow(ProgramState& s) {
  DateWindowFill fill;
  const int first = s.core.dataYear.firstYear;
  const std::optional<std::string> start = ShortDateText(s, s.core.StartUpDate);
  const bool monthFirst = SystemReadsMonthFirst(s.dates);
  const std::string end = monthFirst ? "07-31" : "31-07";
  // Without a start date, the first day's month and day are used; the five characters leave its
  // year off, since the year is added below.
  fill.from = start.value_or(DateCode(s, kFirstDayCode).substr(0, 5));
  fill.to = end;
  // A first year of 2021 ends from with "-21" and to with "-22"; 0 leaves both without a year.
  if (first != 0) {
    fill.from += "-" + TwoDigitYear(first);
    fill.to += "-" + TwoDigitYear(first + 1);
  }
  return fill;
}

// Today's code into each record without one; the earliest other code.
std::string FillDataSince(ProgramState& s) {
  CoreState& c = s.core;
  const StudentPass pass(s);
  std::string earliest, read;
  // One message covers the whole pass, however many writes fail.
  bool told = false;
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
    StudentRecord r(c.studentFile.View(n, read));
    const std::string since = r.DataSince();
    // Records that get today's code below do not count towards the earliest.
    if (since > std::string(kNoDateCode)) {
      if (earliest.empty() || since < earliest) earliest = since;
      continue;
    }
    r.SetDataSince(c.dj);
    try {
      // The screen's student takes the code too: its later write keeps it.
      WriteStudent(s, {n, r});
    } catch (const FileError& e) {
      if (!told) Tell(s, FileErrorMessage(s, e), ui::MsgIcon::Exclamation);
      told = true;
    }
  }
  return earliest;
}

}  // namespace

DateWindowFill InitDateWindow(ProgramState& s) {
  if (!s.core.dataYear.IsCurrent()) return ArchiveWindow(s);
  DateWindowFill fill;
  fill.to = s.core.dt;
  StopTimers(s);
  const std::string earliest = FillDataSince(s);
  std::string from = earliest.empty() ? "" : DateCode(s, earliest);
  if (from.empty() || !ParseSchoolDate(s, from)) from = DateCode(s, kFirstDayCode);
  fill.from = from;
  const auto a = ParseSchoolDate(s, fill.from), b = ParseSchoolDate(s, fill.to);
  // Unlike DaysBackText this leaves the first day out: 11-01 to 11-04 gives 3 here and 4 there.
  fill.daysBack = a && b ? std::to_string(DaysBetween(*a, *b)) : kNoDaysCount;
  return fill;
}

std::string DaysBackText(ProgramState& s, const std::string& from, const std::string& to) {
  const auto a = ParseSchoolDate(s, from), b = ParseSchoolDate(s, to);
  if (!a || !b) return kNoDaysCount;
  return std::to_string(DaysBetween(*a, *b) + 1);
}

std::optional<std::string> FromForDaysBack(ProgramState& s, const std::string& to, long days) {
  const auto end = ParseSchoolDate(s, to);
  if (!end) return std::nullopt;
  if (days < 1) days = 1;
  // Both ends count, so 4 days ending 11-04 go back 3, to 11-01.
  const Date first = AddDays(*end, -(days - 1));
  std::string text = DateCode(s, DateCode(s, s.dates.ShortDate(first)));
  const int year = s.core.dataYear.firstYear;
  if (!s.core.dataYear.IsCurrent() && year != 0 && text.size() >= 8)
    text.replace(6, 2, TwoDigitYear(first.month < 8 ? year + 1 : year));
  return text;
}

std::optional<std::string> NormalisedDate(ProgramState& s, const std::string& text) {
  const std::optional<std::string> shortText = ShortDateText(s, text);
  if (!shortText) return std::nullopt;
  return DateCode(s, DateCode(s, *shortText));
}

bool DatesReady(ProgramState& s, DateBoxes& boxes) {
  const auto from = ParseSchoolDate(s, boxes.from), to = ParseSchoolDate(s, boxes.to);
  if (!from || !to) {
    Tell(s, kNoDateMessage, ui::MsgIcon::Exclamation, kReversedTitle);
    return false;
  }
  if (*from <= *to) return true;
  const ui::MsgResult answer = Ask(s, kReversedQuestion, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Exclamation, kReversedTitle);
  // No and Cancel leave the boxes as they were.
  if (answer == ui::MsgResult::Yes) {
    std::swap(boxes.from, boxes.to);
    boxes.daysBack = DaysBackText(s, boxes.from, boxes.to);
  }
  return false;
}

DayWindow DayWindowOf(ProgramState& s, const DateBoxes& boxes) {
  return {DateCode(s, boxes.from), DateCode(s, boxes.to)};
}

}  // namespace kvt
