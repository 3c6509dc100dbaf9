#pragma once
// The main window's Clear Slips: the yearly clean-up of the confirmation
// queue, the optional review of printed confirmation slips, the clearing
// of the detention slips and the recount of the tardy counters.

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

// webTimerOff switches the main window's web timer off.
void ClearSlips(ProgramState& s, const std::function<void()>& webTimerOff);

// Recounts every student's tardy counter from the history (records 1 to j).
void CountTardies(ProgramState& s);

// The new flag register for a count of tardy entries (1 to 7); the same
// register when it holds no counter in its first five places.
std::string RecountedFlags(const std::string& flags, int tardies);

}  // namespace kvt
