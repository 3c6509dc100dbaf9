/*
 * Turns what the report windows offer into a ReportRequest and prints it. CheckDateRange comes
 * first for a date range, since RequestOf builds the title from the dates as given.
 */
#include "printing/reports/ReportRequests.h"

#include "core/calendar/DayCode.h"
#include "core/services/TimerControl.h"
#include "data/StudentOnFile.h"
#include "printing/reports/ReportEntries.h"
#include "printing/reports/StudentReport.h"
#include "state/ProgramState.h"

namespace kvt {

// The start is checked first and a failure returns at once, so one box is named even if both are
// wrong, and the end stays as typed.
RangeCheck CheckDateRange(ProgramState& s, const std::string& start, const std::string& end) {
  RangeCheck c{DateBox::None, start, end};
  const auto first = ShortDateText(s, start);
  if (!first) {
    c.failed = DateBox::Start;
    return c;
  }
  c.start = *first;
  const auto last = ShortDateText(s, end);
  if (!last) {
    c.failed = DateBox::End;
    return c;
  }
  c.end = *last;
  return c;
}

ReportRequest RequestOf(ReportKind kind, const std::string& start, const std::string& end) {
  switch (kind) {
    case ReportKind::Full: return {kFullReportDays, kFullReportTitle};
    case ReportKind::Short: return {kShortReportDays, kShortReportTitle};
    case ReportKind::DateRange: return {kDateRangeDays, DateRangeTitle(start, end)};
  }
  // Reached only by a value outside the three kinds, which gets the full report.
  return {kFullReportDays, kFullReportTitle};
}

void PrintRequestedReport(ProgramState& s, StudentOnFile student, const ReportRequest& r) {
  StopTimers(s);
  // Must be set before PrintDayReport, which receives the title but not the days.
  s.printing.ReportWindowDays = r.days;
  PrintDayReport(s, student, r.title);
}

}  // namespace kvt
