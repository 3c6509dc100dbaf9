#pragma once
// SharingHouseWork, the start-up's sharing step, run when sharing.txt is
// in the data folder before any data is opened: the shared folder settled,
// the school-wide options taken from it, a fresh download when one is
// due, last year's folder kept published, and the station's start: the
// Full Networking one (log-on against the user table) where the site
// chose it, else the Simple Networking one as Publisher or not. It takes only the program state and reaches the
// main window by its name.
//
// Returns FromTheTop only when the shared folder is not there; the
// program ends (EndProgram) for an empty sharing.txt, the own seat held at
// another computer (restart), a shared folder that is the data folder, and
// the network administration program started for a missing user table.
// Nothing in the shared folder is ever run; every file it writes there is
// written whole under a work name of this computer.

#include "state/ports/StartupPort.h"

namespace kvt {

struct ProgramState;

StartUpNext SharingHouseWork(ProgramState& s);

}  // namespace kvt
