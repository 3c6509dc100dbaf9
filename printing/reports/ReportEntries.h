#pragma once
// What a student report lists: the walk over the history inside the
// report's window, and the columns of each entry by its kind. Plain
// functions of the record and the settings; the printing is StudentReport.

#include <string>
#include <vector>

#include "core/records/HistoryChain.h"
#include "data/HistoryEntry.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

// The window codes the callers pass.
inline constexpr long kFullReportDays = 365;
inline constexpr long kShortReportDays = 14;
inline constexpr long kDateRangeDays = 500;
inline constexpr long kAutoReportDays = 30;

struct ReportWalkOptions {
  long windowDays = kFullReportDays;
  bool showAll = false;        // past restart entries
  bool current = true;         // current data (archives print nothing bold)
  bool tardyBold = false;      // TardyMethod.txt and a "Tardy Report"
  std::string rangeStart, rangeEnd;  // day codes, with the date-range window
};

struct ReportEntry {
  HistoryEntry entry;
  bool bold = false;
};

struct ReportListing {
  std::vector<ReportEntry> entries;  // newest first
  ChainWalk walk;
};

// The entries a report prints, newest first. An extension record whose
// first entry is later than the last entry walked is passed over by its
// own link; a chain that loops or breaks ends the listing where it was.
ReportListing ListReportEntries(ProgramState& s, const StudentRecord& record, const ReportWalkOptions& o);

// The window (days) an entry counts in for the bold rule.
long BoldWindowOf(const ProgramState& s, const StudentRecord& record, const HistoryEntry& e);

struct ReportColumns {
  std::string date, staff, type;
  char cons = ' ';          // the consequence column's character
  bool bracketed = false;   // printed as "(" c ") "
  std::string description;
  std::string right;        // the demerit value (bold lines only)
};

// The columns of one entry; tnlLines: the student's time-and-location
// lines (empty when none), whose match prefixes the description.
ReportColumns ReportColumnsOf(ProgramState& s, const HistoryEntry& e, const std::vector<std::string>& tnlLines);

}  // namespace kvt
