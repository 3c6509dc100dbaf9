#pragma once
// A rewrite on a share that refuses to rename over a file sets the old
// file aside (`<name>.aside`) while the new one goes in; cut short there,
// the file is missing until its next rewrite. At the start the shared
// folder's asides (and its time-and-location folder's) are settled: one
// whose file is missing goes back, one whose file stands goes.
//
// Another station may settle or rewrite the same file at that moment.
// Only what a rename answers counts, never a look (a share's listing
// lags): the aside is put back with a rename that never replaces, so a
// file another station put in stays; a file already back (58) makes the
// aside redundant; an aside already gone (53) is no fault.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// The shared paths put back (each written to the master log).
std::vector<std::string> SettleSharedAsides(ProgramState& s);

}  // namespace kvt
