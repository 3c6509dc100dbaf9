#pragma once
// The level and grade lists of the web pages, from one pass over the
// student file.

#include <array>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// Per level (0 the All Stars, 1 to 4 levels One to Four), in file order:
// the grade code followed by the name, family name first with a comma.
using LevelLists = std::array<std::vector<std::string>, 5>;

// Every student but the withdrawn ("W") and off-track ("O") gets a fresh
// standing (stored) and goes on each list whose level title his own
// contains; a level-One All Star on list 0 as well. Read as values: the
// record screen's student is left as it was (a student it shows and the
// pass wrote is shown as written).
LevelLists CollectLevelLists(ProgramState& s);

// The names of one level's students of one grade, the code taken off.
std::vector<std::string> GradeList(const std::vector<std::string>& level, char grade);
// The names of a level's students, the code taken off.
std::vector<std::string> NamesOnly(const std::vector<std::string>& level);

}  // namespace kvt
