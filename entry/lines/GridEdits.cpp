/*
 * Works out what grid clicks and buttons do to the entry rows, without touching the window itself.
 * A slip is one full line plus the continuation lines under it, and the functions rely on
 * continuation lines having neither date nor student. SlipRowRange gives the first and last row
 * that TakeBackSlip expects.
 */
#include "entry/lines/GridEdits.h"

#include "core/calendar/DayCode.h"
#include "core/lookup/NameForms.h"
#include "core/lookup/StudentLookup.h"
#include "data/StudentRecord.h"
#include "entry/lines/NextLine.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

// With a full line in row 0, continuations in 1 and 2 and another full line in 3, a click on row 2
// gives {0, 2}. With one full line in row 0 and empty rows below, a click on row 2 gives {0, 1},
// so the range need not contain the clicked row. A click outside the grid comes back unchanged.
std::pair<int, int> SlipRowRange(const EntryRows& rows, int clicked) {
  const int count = static_cast<int>(rows.size());
  if (clicked < 0 || clicked >= count) return {clicked, clicked};
  int first = clicked;
  while (first > 0 && rows[static_cast<std::size_t>(first)].date.empty()) --first;
  int last = first;
  while (last + 1 < count && !rows[static_cast<std::size_t>(last + 1)].IsFullLine() &&
         !rows[static_cast<std::size_t>(last)].EndsBatch())
    ++last;
  return {first, last};
}

TakenBackSlip TakeBackSlip(const EntryRows& rows, int first, int last) {
  TakenBackSlip slip;
  if (first < 0 || first >= static_cast<int>(rows.size())) return slip;
  slip.student = rows[static_cast<std::size_t>(first)].student;
  slip.staff = rows[static_cast<std::size_t>(first)].staff;
  // An empty row inside the range adds nothing, so codes "A", "B" and "" give "AB".
  for (int r = first; r <= last && r < static_cast<int>(rows.size()); ++r)
    slip.codes += rows[static_cast<std::size_t>(r)].code;
  return slip;
}

void ChangeAllDates(EntryRows& rows, const std::string& date) {
  for (EntryRow& row : rows) {
    if (row.code.empty()) break;
    // Continuation lines must keep their empty date, since SlipRowRange climbs past rows without
    // one to find the full line.
    if (!row.date.empty()) row.date = date.substr(0, 5);
  }
}

void SetSlipNote(EntryRows& rows, int row, const std::string& path) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  rows[static_cast<std::size_t>(row)].note = path;
  for (std::size_t r = static_cast<std::size_t>(row) + 1; r < rows.size(); ++r) {
    // Stops at the next slip or the first empty row, so a note never spreads beyond its own slip.
    if (rows[r].IsFullLine() || rows[r].EndsBatch()) break;
    rows[r].note = path.empty() ? std::string() : "    " + path;
  }
}

std::optional<std::string> LineStudentId(ProgramState& s, const std::string& cell) {
  if (cell.starts_with("[")) {
    const std::size_t close = cell.find(']');
    // For "[123] Jan Doe" the bracket closes at 4, so three characters from 1 give "123". Without
    // a closing bracket the whole rest is taken as the ID. An unknown ID ends the search; the name
    // is not tried.
    const std::optional<StudentOnFile> found =
        FindStudentRecordById(s, cell.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    if (!found) return std::nullopt;
    return Trim(found->record.StudentID());
  }
  const StudentSearch found = LookUpStudent(s, SwappedNameOrder(Trim(cell)), {});
  if (found.end != SearchEnd::Found) return std::nullopt;
  return Trim(found.student->record.StudentID());
}

namespace {

std::string ShortEntryDate(ProgramState& s, const Date& d) {
  const std::string text = s.dates.ShortDate(d);
  // When no short form can be made, the unshortened date text is used.
  return ShortDateText(s, text).value_or(text);
}

}  // namespace

std::string TodayEntryDate(ProgramState& s) { return ShortEntryDate(s, SchoolToday(s)); }

std::string ShiftedEntryDate(ProgramState& s, const std::string& box, long days) {
  std::optional<Date> d;
  if (EntryDateValid(s, box)) d = ParseSchoolDate(s, Trim(box));
  // A box reading "09-30" moved by 1 gives "10-01" where the month comes first; a blank or
  // unreadable box counts from today.
  return ShortEntryDate(s, AddDays(d ? *d : SchoolToday(s), days));
}

}  // namespace kvt
