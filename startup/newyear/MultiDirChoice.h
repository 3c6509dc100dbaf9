#pragma once
// The choice of one of the data folders MultiDir.txt lists (frmMultiDir,
// modal). Cancel ends the program.

#include <string>

namespace kvt {

struct ProgramState;

// The chosen folder; DataPath holds it too, and the main window's
// MultiTitle the chosen caption.
std::string ChooseDataFolder(ProgramState& s);

}  // namespace kvt
