#pragma once
// The level titles 0 to 4 in QXalias.dat (five lines), taken over from
// the older alias.dat (levels One to Four) when that is still there.

#include <array>
#include <string>

namespace kvt {

struct ProgramState;

inline constexpr const char* kLevelTitleFile = "QXalias.dat";
inline constexpr const char* kOldLevelTitleFile = "alias.dat";

// The titles a folder without QXalias.dat uses; usa: the system reads
// dates month first.
std::array<std::string, 5> DefaultLevelTitles(bool usa);

// Fills site.LevelTitles. A QXalias.dat of fewer than five lines is
// deleted with a notice and the defaults are used.
void LoadLevelTitles(ProgramState& s);

}  // namespace kvt
