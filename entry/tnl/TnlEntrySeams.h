#pragma once
// Where the entry window opens the time and location windows: a right
// click on its time or location list, its first location item "Add Item",
// an empty location list getting the focus, and "Include Times and
// Locations" ticked.

namespace kvt {

struct ProgramState;
class frmInfractions;

void WireTimeAndLocationWindows(frmInfractions& w, ProgramState& s);

}  // namespace kvt
