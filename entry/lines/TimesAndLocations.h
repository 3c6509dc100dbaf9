#pragma once
// The time-and-location pick lists as the entry window reads them: the
// feature is on while TnL-Times.txt lies in the time-and-location folder
// (SharingPath + TnLFolder), off while it lies there as TnL-Times.tmp.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

std::string TimesAndLocationsFolder(const ProgramState& s);
bool TimesAndLocationsOn(const ProgramState& s);

// The lines of TnL-Times.txt, in file order (none when it is missing).
std::vector<std::string> TimeItems(ProgramState& s);
// The lines of TnL-Locations.txt; a missing file is made with the one
// line "--" (when the folder is there).
std::vector<std::string> LocationItems(ProgramState& s);

// Switched on: TnL-Times.tmp becomes TnL-Times.txt; off: the other way.
// Each is one rename, so the feature is on or off for every station that
// shares the folder, never without its times.
void SwitchTimesFile(ProgramState& s, bool on);

}  // namespace kvt
