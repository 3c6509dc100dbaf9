#pragma once
// Changes to site.dat outside the site editor.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// Drops the later lines of each repeated infraction code (each goes to the
// master log with the count), then reloads the site tables.
void RepairDuplicateInfractions(ProgramState& s);

// Writes site.prv with the default settings and ends the program; the
// unreadable site.dat is kept as site.bad so that the start-up puts the
// defaults in its place.
[[noreturn]] void RecreateSiteData(ProgramState& s);

// Adds the step-up code "$" as the first infraction and reloads.
void SetUpBumpOption(ProgramState& s);

}  // namespace kvt
