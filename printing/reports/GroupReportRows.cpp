/*
 * Builds and edits the marked rows of the group reports list and prints a report for the marked
 * ones. A row is one mark character followed by the name, and RowStudentName turns it into the
 * form that FindRowStudent compares with the names on file. UnmarkRowsWithoutEntries and
 * PrintGroupReports both reach their records through that search, each inside a StudentPass.
 */
#include "printing/reports/GroupReportRows.h"

#include "core/lookup/NameForms.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/MasterLog.h"
#include "core/services/TimerControl.h"
#include "core/services/UserTalk.h"
#include "platform/text/ByteText.h"
#include "printing/reports/StudentReport.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

StudentRecord GroupRecordAt(ProgramState& s, std::uint32_t n) { return StudentRecord(s.core.studentFile.Read(n)); }

}  // namespace

std::vector<std::string> GroupReportRows(const std::vector<std::string>& memberNames) {
  std::vector<std::string> rows;
  for (const std::string& name : memberNames)
    if (!Trim(name).empty()) rows.push_back(std::string(1, kReportMark) + name);
  return rows;
}

bool RowMarked(const std::string& row) { return !row.empty() && row[0] == kReportMark; }

// The first character is replaced whatever it was, so a row must already carry a mark or a blank
// there; a bare name would lose its first letter. An empty row becomes the mark alone.
std::string RowWithMark(const std::string& row, bool marked) {
  const std::string name = row.empty() ? row : row.substr(1);
  return std::string(1, marked ? kReportMark : ' ') + name;
}

std::string RowStudentName(const std::string& row) {
  std::string name = row.empty() ? row : row.substr(1);
  const std::size_t comma = name.find(',');
  if (comma != std::string::npos) name.erase(comma, 1);
  return name;
}

// Reads record after record until the names match exactly; a start of 0 is taken as 1, and a start
// past StudentCount finds nothing.
std::optional<std::uint32_t> FindRowStudent(ProgramState& s, const std::string& row, std::uint32_t from) {
  const std::string name = RowStudentName(row);
  for (std::uint32_t n = from == 0 ? 1 : from; n <= s.core.StudentCount; ++n)
    if (GroupRecordAt(s, n).NameTrimmed() == name) return n;
  return std::nullopt;
}

int UnmarkRowsWithoutEntries(ProgramState& s, std::vector<std::string>& rows) {
  const StudentPass pass(s);
  int unmarked = 0;
  std::uint32_t from = 1;
  for (std::string& row : rows) {
    const auto n = FindRowStudent(s, row, from);
    if (!n) continue;
    // A row that is not found leaves the start where it was, so the next row is still searched
    // from there. Two rows with the same name get two different records, as the second search
    // begins after the first match.
    from = *n + 1;
    if (!GroupRecordAt(s, *n).History().starts_with("/")) continue;
    // Counted before the mark is cleared on the next line; a row that was already blank does not
    // add to the number.
    if (RowMarked(row)) ++unmarked;
    row = RowWithMark(row, false);
  }
  return unmarked;
}

GroupPrint PrintGroupReports(ProgramState& s, const std::vector<std::string>& rows, int counter,
                             const ReportRequest& request) {
  GroupPrint out;
  // The counter only chooses the message shown. Which rows print is decided by their own marks in
  // the loop below.
  if (counter == 0) {
    Tell(s, "No names marked for printing.", ui::MsgIcon::None, "Please note:");
    return out;
  }
  ui::MessageRequest sure;
  sure.buttons = ui::MsgButtons::OKCancel;
  sure.title = "Are you sure?";
  if (counter > 1) {
    sure.prompt = "Print a total of " + std::to_string(counter) + " reports?";
  } else {
    std::string name;
    for (const std::string& row : rows)
      if (RowMarked(row)) {
        name = SwappedNameOrder(RowStudentName(row));
        break;
      }
    sure.prompt = "Print only one report on " + name + ".";
  }
  if (Ask(s, sure) != ui::MsgResult::OK) {
    out.cancelled = true;
    return out;
  }
  StopTimers(s);
  const StudentPass pass(s);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!RowMarked(rows[i])) continue;
    const auto n = FindRowStudent(s, rows[i]);
    if (!n) {
      WriteMasterLog(s, "Group reports: no student named " + RowStudentName(rows[i]));
      continue;
    }
    StudentRecord record = GroupRecordAt(s, *n);  // a group report writes no record
    // PrintDayReport is given no window length, so it has to be set here before the call.
    s.printing.ReportWindowDays = request.days;
    PrintDayReport(s, record, request.title);
    ++out.printed;
    out.lastRow = static_cast<int>(i);
  }
  return out;
}

}  // namespace kvt
