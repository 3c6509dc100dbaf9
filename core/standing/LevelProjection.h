#pragma once
// The way back: the days on which the student in CurrentRecord is back on
// level One, Two and Three if nothing new is entered.

#include <string>

namespace kvt {

struct ProgramState;

// Sets BackOnLevelDate1 to 3 (a date, or "n/a" when the projected count
// never lies above that level's maximum). A history that begins with a
// restart marker or a free slot leaves the three dates as they were. Only
// the slots of History are read.
void ProjectLevelDates(ProgramState& s);
// ProjectLevelDates, giving BackOnLevelDate1.
std::string BackOnLevelOneDate(ProgramState& s);
// The same on the register: DateWork = BackOnLevelDate1.
void NextLevelDate(ProgramState& s);

}  // namespace kvt
