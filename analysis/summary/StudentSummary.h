#pragma once
// One student's whole history summed up by kind: how often each
// infraction, minor, direct-assignment item, consequence and staff member
// occurs in History and its extension chain, with no date window. The
// tables are sized from the site's code lists and the history itself, so
// an item past "z" or a staff table longer than any fixed count is kept.

#include <string>
#include <vector>

#include "data/StudentOnFile.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

struct SummaryTally {
  std::vector<long> infractions;   // by position in InfractionCodes
  std::vector<long> minors;        // by position in MinorCodes
  std::vector<long> directs;       // by position in DirectCodes
  std::vector<long> consequences;  // by position in "1234567ABCDEFGHI"
  std::vector<std::pair<std::string, long>> staff;  // StaffKey and its slips, first seen first
  bool anyMinor = false;   // the minors list and its label are shown
  bool anyDirect = false;  // the direct-assignment list and its label are shown
};

// The links are followed as they stand (no entry is passed over); a chain
// that comes back to a record already read ends where the chain walk ends it.
SummaryTally TallyStudent(ProgramState& s, const StudentRecord& r);

struct SummaryLists {
  std::string name;  // first name first
  std::vector<std::string> infractions, minors, directs, consequences, staff;
  bool showMinors = false, showDirects = false;
};

// The lines as the window and the paper show them, highest count first.
SummaryLists SummaryListsOf(ProgramState& s, const StudentRecord& r, const SummaryTally& t);

// A count as the summary writes it: three characters, leading blanks; a
// larger count keeps all its digits.
std::string SummaryCount(long count);

inline constexpr const char* kSummaryInfractionsLabel = "Infractions [includes multiple checks for single slips]";
inline constexpr const char* kSummaryStaffLabel = "Staff [counted once per slip]";
std::string SummaryMinorsLabel(const ProgramState& s);

// One printed document: the headings and every shown list.
// False when it did not print (core/services/PrintJob.h).
bool PrintStudentSummary(ProgramState& s, const SummaryLists& lists);
// The summary of the given student, printed; the window (if one is open)
// is left as it is. False when it did not print.
bool PrintSummaryOf(ProgramState& s, const StudentOnFile& student);

}  // namespace kvt
