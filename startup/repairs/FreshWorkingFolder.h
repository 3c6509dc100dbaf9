#pragma once
// RefreshWorkingDirectory: this year's data folder rebuilt from the shared
// folder's published data set, the present one kept beside it as
// OLD<KVTDIR> (c:\kvt\kvt21 -> c:\kvt\OLDkvt21).
//
// The fresh set is gathered first in a folder of its own beside the data
// folder (<KVTDIR>.fresh), marked complete by FreshSet.txt written last;
// only then is the data folder renamed to the old name and the fresh one
// put in its place, and Private and Notes follow from the old folder. A
// start cut short before the renames finds the data folder as it was; one
// cut between them or before the sub-folders moved is finished by
// FinishFreshWorkingDirectory at the next start, so the start never
// meets a data folder that is missing or half filled.
//
// Only a data folder whose own name is this year's folder is refreshed:
// another path gives no old folder name, and the user is told so.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

inline constexpr const char* kFreshSetMarker = "FreshSet.txt";

// The FreshWorking marker was found (and is gone); the data folder is the
// pointer file's, before the year folder is forced. May end the program.
void RefreshWorkingDirectory(ProgramState& s);

// Every pass, with DataFolder forced: finishes a refresh cut short after
// its fresh set was complete. Ends the program when it cannot.
void FinishFreshWorkingDirectory(ProgramState& s);

}  // namespace kvt
