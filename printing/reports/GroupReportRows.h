#pragma once
// The rows of the group reports list: a mark ("•" to print, a blank to
// leave out) and the member's name as the member grid shows it ("Smith,
// Anna"). Plain functions over the rows; the window holds them in its
// list box.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printing/reports/ReportRequests.h"

namespace kvt {

struct ProgramState;

inline constexpr char kReportMark = '\x95';  // "•", Windows-1252

// "•" + name for every member that has a name: every row starts marked.
std::vector<std::string> GroupReportRows(const std::vector<std::string>& memberNames);

bool RowMarked(const std::string& row);
std::string RowWithMark(const std::string& row, bool marked);
// The stored form of the row's name: the mark dropped, the first comma
// taken out ("Smith, Anna" -> "Smith Anna").
std::string RowStudentName(const std::string& row);

// The first record from `from` on whose trimmed name is the row's name.
std::optional<std::uint32_t> FindRowStudent(ProgramState& s, const std::string& row, std::uint32_t from = 1);

// "Skip students with no discipline entries.": every row whose student has
// no entries loses its mark; the number of marked rows that lost theirs.
// The rows are in record order, so each search starts past the last found.
int UnmarkRowsWithoutEntries(ProgramState& s, std::vector<std::string>& rows);

// "Print": the confirmation, then one report per marked row whose student
// is found (a row that names no student is passed over with a master-log
// line). The record buffer is the same before and after, so a record open
// in the record window is never written back with another student's data.
// Returns the index of the last row printed, or -1.
struct GroupPrint {
  int printed = 0;
  int lastRow = -1;
  bool cancelled = false;
};
GroupPrint PrintGroupReports(ProgramState& s, const std::vector<std::string>& rows, int counter,
                             const ReportRequest& request);

}  // namespace kvt
