#pragma once
// The time-and-location feature's switch: its time list stands as
// TnL-Times.txt while on and TnL-Times.tmp while off, in the folder every
// station reads. The list moves by one rename over the other name, so it is
// in one place or the other at every moment, and a list another station
// moved first is no fault. The entry window's box and the site editor's
// option both switch it here.

#include <string>

namespace kvt {

class FileSystem;

inline constexpr const char* kTimesListOn = "TnL-Times.txt";
inline constexpr const char* kTimesListOff = "TnL-Times.tmp";

// folder ends in a separator; nothing when the list is not there to move.
void SwitchTimesList(FileSystem& fs, const std::string& folder, bool on);

}  // namespace kvt
