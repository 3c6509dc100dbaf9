#pragma once
// Histories whose entries have slid out of their 8-character places (an
// entry written with a 4-character staff code where the 2-character key
// belongs) and their repair. Every search is bounded by the history.

#include <cstddef>
#include <optional>
#include <string>

#include "data/StaffTable.h"

namespace kvt {

struct ProgramState;

// The 1-based place of the first "/", or 0. Shifted when it stands off an
// 8-character boundary; a history without "/" (a full one) is not.
std::size_t FirstSlashAt(const std::string& history);
bool IsShiftedHistory(const std::string& history);
// The repair applies only where the first "/" stands beyond the first entry.
bool IsRepairableShift(const std::string& history);

// The history with the first staff code found before the first "/"
// replaced by its row's key, padded with empty slots to 176; nothing when
// no code is found.
std::optional<std::string> UnshiftedHistory(const std::string& history, const StaffRows& staff);

// Check for Data Shift: each shifted record in turn, its repair offered
// and written back (one record, in place of itself) after the user's Yes.
void CheckForDataShift(ProgramState& s);

}  // namespace kvt
