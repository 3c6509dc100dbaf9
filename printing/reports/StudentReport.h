#pragma once
// Student reports: one student's history on paper, one print document a
// report. The caller loads the student into CurrentRecord and sets
// ReportWindowDays (printing/reports/ReportEntries.h has the codes).

#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kFullReportTitle = "Full Report";
inline constexpr const char* kShortReportTitle = "Short Report";
inline constexpr const char* kTardyReportTitle = "Tardy Report";
inline constexpr double kReportContinueY = 13680;  // a line below this goes on a new page

// The heading block of CurrentRecord where the printer stands (the top of
// a page). title may come back extended ("Full Report" with its data-since
// date or archive label).
void PrintStudentReport(ProgramState& s, std::string& title);

// The whole report of CurrentRecord as one document: heading, the entries
// inside the window with their notes, the end block as SignatureMode asks,
// the footer. Note files whose print option is used up are renamed ".txt".
// False when it did not print (core/services/PrintJob.h).
bool PrintDayReport(ProgramState& s, const std::string& title);

// "From: " + start + " to " + end, the dates in their short form.
std::string DateRangeTitle(const std::string& start, const std::string& end);

}  // namespace kvt
