#pragma once
// The event lists on paper: a heading that names the view, the dates and
// the grades, the staff list in columns, the item list, and the closing
// total. A long list goes on to further pages, each with the heading again.

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/events/EventLists.h"

namespace kvt {

struct ProgramState;

// Where staff line i stands: its page (from 0), column (0..6) and row.
struct ColumnPlace {
  std::size_t page = 0, column = 0, row = 0;
};
inline constexpr std::size_t kStaffColumns = 7;
inline constexpr double kFirstStaffColumn = 1000, kStaffColumnStep = 1500;  // twips

// At least one line a column and never more than the seven columns; about
// a fifth of the lines a column, and no more rows than a page holds.
std::size_t StaffColumnLength(std::size_t lines, std::size_t rowsPerPage);
std::vector<ColumnPlace> StaffColumnPlaces(std::size_t lines, std::size_t rowsPerPage);

// "Whole School"; "6th, 7th and 8th grades"; "7th grade"; "Kindergarten".
std::string GradeLineOf(const ProgramState& s, const std::string& checkedCodes, bool everyGrade);
// "From beginning of school to <dt>" for the whole year, else "From <from> to <to>".
std::string RangeLineOf(bool wholeYear, const std::string& dt, const std::string& from, const std::string& to);

struct EventPrintTexts {
  std::string caption, rangeLine, gradeLine, totalText;
};
inline constexpr const char* kEventTotalNote =
    " (number of events, actual number of items checked on slips may be greater.)";

// Either list may be empty (not printed). The document ends.
// False when it did not print (core/services/PrintJob.h).
bool PrintEventLists(ProgramState& s, const EventPrintTexts& texts, const std::vector<TallyLine>& staff,
                     const std::vector<TallyLine>& items);

}  // namespace kvt
