#pragma once
// Loading the school's discipline policy site.dat into the site tables.

namespace kvt {

struct ProgramState;

// Loads site.dat of the current folder (the data folder) into
// s.core.site: takes over a waiting site.new, fetches the shared copy when
// a sharing station has none, repairs repeated infraction codes and gives
// an old file its section 4 (then ends the program for a relaunch). A
// section without its "done" line loads up to the end of the file, with a
// master-log line and a notice. A file that cannot be read ends the
// program after its message.
void SITEdata(ProgramState& s);

// The reload that follows a repair: a repeat it still finds is logged and
// passed over rather than repaired again.
void SITEdataAfterRepair(ProgramState& s);

}  // namespace kvt
