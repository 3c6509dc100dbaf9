#pragma once
// The print run's reports about students: the automatic 30-day reports of
// the students on the attendance file, the block of one student on the
// third-tardy list, and the head of a page of the call-home list.

#include <array>
#include <functional>
#include <string>

#include "printing/lists/AttendanceFile.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

struct AutoReportChoices {
  // Stage boxes 1 to 7 ticked; [0] (direct consequences, back on level
  // One) is never ticked.
  std::array<bool, 8> stages{};
  bool slipsTicked = false;       // "Print Report to Detention Slips"
  bool attendanceTicked = false;  // "Print Attendance Lists": temp1.tmp is fresh
  // Writes temp1.tmp when the attendance lists did not (BuildAttendanceFile
  // in a run); when empty, no older file is trusted.
  std::function<void(ProgramState&)> buildAttendanceFile;
};

// The choices as the task manager's boxes stand (AutoReportMask without
// the window); no attendance-file builder yet.
AutoReportChoices AutoReportChoicesOfRun(ProgramState& s);

// "30 day Automatic Report for " + PrincipalTitle.
std::string AutoReportTitle(const ProgramState& s);

// One report for each line of temp1.tmp whose stage is ticked; temp1.tmp
// is deleted after, whatever was printed. A line naming no record of the
// student file is passed over with a master-log line. Returns the notice
// shown ("No Auto Reports Today.", "One report printed.", " n reports
// printed.").
std::string AutoReports(ProgramState& s, const AutoReportChoices& choices);

// The student's block on the third-tardy list: the name, its tardy entries
// (infractions of codes 1 to 6) with date, staff and description, and a
// rule.
void ThirdTardy(ProgramState& s, const StudentRecord& record);

// The head of a page of the call-home list.
void PrintCallHomeHeader(ProgramState& s);

}  // namespace kvt
