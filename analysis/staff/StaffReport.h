#pragma once
// The staff member report: for each staff member on the job, every entry
// the member made in the date window, student by student, and the tally
// sheets that count them by item. The cross-reference form covers one
// student, read by record number. Each member is a print document of its
// own; the tallies are sized from the code lists, so no code is dropped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/RankList.h"
#include "data/HistoryEntry.h"

namespace kvt {

struct ProgramState;

struct StaffMember {
  std::string code;  // as the staff table has it, trailing blanks cut
  std::string key;
};

// Every member before the table's end row, in table order.
std::vector<StaffMember> StaffMembersOf(const ProgramState& s);

struct StaffIncludes {
  bool infractions = false, admins = false, contacts = false, tally = false;
  bool AnyKind() const { return infractions || admins || contacts; }
};

// d: infractions ("D", "M") by position in InfractionCodes; t: minors
// ("T", "m") by position in MinorCodes; a: administrative assignments by
// position in DirectCodes. Index 0 is the total.
struct StaffTallies {
  std::vector<long> d, t, a;
};
StaffTallies EmptyTallies(const ProgramState& s);
// One considered entry inside the window: "T" and "D" count also when
// not printed; "m", "M" and "A" only when printed; a code outside its
// list adds to the total only.
void TallyEntry(const ProgramState& s, StaffTallies& tallies, const HistoryEntry& e, bool included);

// Whether an entry of this kind is printed with these boxes.
bool IncludedKind(const StaffIncludes& in, char kind);

// The entry's line: the date (5 characters, blanks for "M" and "m"), the
// kind word and the description.
struct StaffEntryLine {
  std::string date, kindWord, description;
};
StaffEntryLine StaffEntryLineOf(ProgramState& s, const HistoryEntry& e);

struct StaffReportJob {
  std::vector<StaffMember> members;  // the job list, in its order
  StaffIncludes includes;
  std::string fromCode, toCode;      // the date window as day codes
  std::string rangeLine;
  std::optional<RankRow> xrefStudent;  // the one student of the cross reference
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
