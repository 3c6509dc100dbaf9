#pragma once
// "Undo 'Clear Slips'" of the entry window: the students whose newest
// infraction of a day in the rolling window had its slip cleared owe it
// again, so it prints with the next batch.

#include <string>

namespace kvt {

struct ProgramState;

// Each student whose newest entries of dayCode (those in the record's own
// history; entries carried on into extend.dat are not looked at) hold an
// infraction: owed again (AbsentYesterday, then the "absent" step) and
// written, once a student. The number of students.
int ReactivateClearedSlips(ProgramState& s, const std::string& dayCode);

enum class UndoClearEnd { NoDate, OutsideWindow, Cancelled, Reactivated };

// The whole of the button for the date box's text, with its question and
// messages; NoDate leaves the warning to the window.
UndoClearEnd UndoClearSlips(ProgramState& s, const std::string& dateBox);

}  // namespace kvt
