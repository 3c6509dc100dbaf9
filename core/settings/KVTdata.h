#pragma once
// Loading the station's configuration kvt.dat and, as its last step,
// opening the data files: one step for every caller.

namespace kvt {

struct ProgramState;

// Loads kvt.dat of the current folder (the data folder) into School and
// s.core.kvt, takes over a waiting kvt.new, runs the photo steps, puts back
// a missing postal-code line (then ends the program for a relaunch), opens
// the data files and marks an Editor's pending records. A kvt.dat that
// cannot be read ends the program after its message.
void KVTdata(ProgramState& s);

}  // namespace kvt
