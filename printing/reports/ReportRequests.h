#pragma once
// The three report kinds the report windows offer and how one is asked
// for: the window code, the title, and the dates of a range checked and
// put in their short form. Plain functions; the windows only read their
// boxes into these.

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;
struct StudentOnFile;

enum class ReportKind { Full, Short, DateRange };

struct ReportRequest {
  long days = 0;
  std::string title;
};

// A date range whose box holds no date names that box.
enum class DateBox { None, Start, End };

struct RangeCheck {
  DateBox failed = DateBox::None;
  std::string start, end;  // the boxes in the short form (as typed when not dates)
};

// Each box must hold a date; both come back in the ShortDateText form.
RangeCheck CheckDateRange(ProgramState& s, const std::string& start, const std::string& end);

// The window code and title of a kind; start and end only for a range
// (already checked).
ReportRequest RequestOf(ReportKind kind, const std::string& start = "", const std::string& end = "");

// Pauses the timers, sets ReportWindowDays and prints the student's report
// (written when the level shown changed its marks).
void PrintRequestedReport(ProgramState& s, StudentOnFile student, const ReportRequest& r);

}  // namespace kvt
