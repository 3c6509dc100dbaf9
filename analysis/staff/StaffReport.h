#pragma once
// The staff member report: for each staff member on the job, every entry
// the member made in the date window, student by student, and the tally
// sheets that count them by item. The cross-reference form covers one
// student, read by record number. Each member is a print document of its
// own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/RankList.h"
#include "analysis/staff/StaffEntries.h"

namespace kvt {

struct ProgramState;

struct StaffReportJob {
  std::vector<StaffMember> members;  // the job list, in its order
  StaffIncludes includes;
  std::string fromCode, toCode;      // the date window as day codes
  std::string rangeLine;
  std::optional<RankRow> xrefStudent;  // the one student of the cross reference
  std::function<void(std::size_t)> memberStarted;  // the window shows whose report is printing
};

enum class StaffJobEnd { Printed, Cancelled, PrinterFailed, StudentGone };

inline constexpr const char* kStaffJobCancelled =
    "Printing was cancelled. The pages printed so far have been sent to the printer.";
inline constexpr const char* kXrefStudentGone =
    "The student chosen for the cross reference is no longer in the student file. Choose the student again.";

// The whole job, with the progress window of the printing (Escape stops it
// at the next student or page, ending the document it has). A printer
// failure is told and ends the job.
StaffJobEnd PrintStaffReports(ProgramState& s, const StaffReportJob& job);

// The students of the cross reference: every student's name last name
// first with a comma (the 28 characters' trailing blanks kept), in the
// lists' order, each with its record number and ID.
std::vector<RankRow> XrefStudents(ProgramState& s);

}  // namespace kvt
