#pragma once
// Refresh Working Directory: leaves the FreshWorking marker in the program
// folder for the next start, which rebuilds the data folder from the
// shared folder's published set, and ends the program.

namespace kvt {

struct ProgramState;

// The data folder's sharing.txt (and myID.txt as myId.txt) go to the
// program folder first, each whole, and the marker last, so a start never
// finds the marker without them. A failed copy is told, the files opened
// again and the program goes on.
void RequestFreshWorkingDirectory(ProgramState& s);

}  // namespace kvt
