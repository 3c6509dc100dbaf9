#pragma once
// What the entry window's grid clicks and buttons do to its rows, on
// plain rows: the slip a click selects, the slip "Delete" takes back into
// the boxes, "Change all" and the date box's day steps.

#include <optional>
#include <string>
#include <utility>

#include "entry/lines/EntryRow.h"

namespace kvt {

struct ProgramState;

// The rows of the slip a click on row lands on: up to its full line, down
// to the row before the next full line; the last slip also takes in the
// first empty row below it (as the window always selected it).
std::pair<int, int> SlipRowRange(const EntryRows& rows, int clicked);

// The boxes a deleted slip fills again: the first row's student and staff,
// the codes of all its rows top to bottom.
struct TakenBackSlip {
  std::string student, staff, codes;
};
TakenBackSlip TakeBackSlip(const EntryRows& rows, int first, int last);

// Every row from the top down to the first without a code that has a date
// gets date (its first five characters).
void ChangeAllDates(EntryRows& rows, const std::string& date);

// The note cells of the slip whose full line is at row: the full line's
// cell gets path, each continuation line below it "    " + path; an empty
// path clears them all.
void SetSlipNote(EntryRows& rows, int row, const std::string& path);

// The trimmed StudentID of a line's student cell ("[ID] name" by its ID,
// else by the name through the lookup); nothing when no student is found.
std::optional<std::string> LineStudentId(ProgramState& s, const std::string& cell);

// Today, and the date box's text a day on or back, in the short form
// (two-digit month "-" two-digit day, or day first). A box without a date
// starts from today.
std::string TodayEntryDate(ProgramState& s);
std::string ShiftedEntryDate(ProgramState& s, const std::string& box, long days);

}  // namespace kvt
