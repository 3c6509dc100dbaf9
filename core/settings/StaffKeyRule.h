#pragma once
// Adding a staff code to the staff table: the new row's place (by text
// order of key against code) and its StaffKey (first letter + one
// sequence character of 0-9a-z). The rule alone can give a key already in
// use; a key must name one member, so a clash takes the next free
// sequence character of that letter.

#include <optional>
#include <string>

#include "data/StaffTable.h"

namespace kvt {

// The code as stored: blank-padded and cut to 4, lower case.
std::string NewStaffCode(const std::string& typed);

// Inserts the code's row into rows (which end with the "zz" row) and
// returns its key; nothing (rows unchanged) for an empty code, one that
// begins with a blank, or a letter with no key left. The table has no fixed
// size: it holds every row the staff file holds.
std::optional<std::string> AddStaffRow(StaffRows& rows, const std::string& typed);

}  // namespace kvt
