#pragma once
// Student reports: one student's history on paper, one print document a
// report. The caller gives the student and sets ReportWindowDays
// (printing/reports/ReportEntries.h has the codes).

#include <string>

namespace kvt {

struct ProgramState;
class StudentRecord;
struct StudentOnFile;

inline constexpr const char* kFullReportTitle = "Full Report";
inline constexpr const char* kShortReportTitle = "Short Report";
inline constexpr const char* kTardyReportTitle = "Tardy Report";
inline constexpr double kReportContinueY = 13680;  // a line below this goes on a new page

// The heading block of the student where the printer stands (the top of a
// page). On current data the level shown is taken from the record, whose
// marks change as LevelOf changes them; nothing is written. title may come
// back extended ("Full Report" with its data-since date or archive label).
void PrintStudentReport(ProgramState& s, StudentRecord& record, std::string& title);

// The whole report of the student as one document: heading, the entries
// inside the window with their notes, the end block as SignatureMode asks,
// the footer. Note files whose print option is used up are renamed ".txt".
// The record's marks change as its heading's level changes them; nothing is
// written. False when it did not print (core/services/PrintJob.h).
bool PrintDayReport(ProgramState& s, StudentRecord& record, const std::string& title);
// The same for a student of the file, written when the level changed it.
bool PrintDayReport(ProgramState& s, StudentOnFile& student, const std::string& title);

// "From: " + start + " to " + end, the dates in their short form.
std::string DateRangeTitle(const std::string& start, const std::string& end);

}  // namespace kvt
