#pragma once
// The level table on paper (grades down the page, levels across, in
// landscape) and the level lists: one numbered name a line, with the day
// each student is due back on level One.

#include <string>

#include "printing/levels/LevelTable.h"

namespace kvt {

struct ProgramState;

// school and title: the two lines above the table. The printer turns to
// landscape for the table and back to portrait after, also on a throw.
// False when it did not print (core/services/PrintJob.h).
bool PrintLevelTable(ProgramState& s, const LevelTable& table, const std::string& school, const std::string& title);

struct LevelListChoice {
  std::size_t level = 1;   // 0 the All Stars, 1 to 4
  std::string grades;      // the ticked grades' codes, in the site's order
  bool grayLines = true;   // a rule above every third name
  bool blind = false;      // student numbers in number order, no names
};

// One level list of the ticked grades as one document; nothing without a
// ticked grade. A blind list is printed from a sorted copy: the table's
// own lists stay as they were. The record buffer is left alone.
// False when it did not print (core/services/PrintJob.h).
bool PrintLevelList(ProgramState& s, const LevelTable& table, const LevelListChoice& choice);

}  // namespace kvt
