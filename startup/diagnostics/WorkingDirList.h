#pragma once
// CollectWorkingDirList: a listing of the data folder in WorkingDir.txt,
// laid out as the command interpreter's "dir" lays out its listing, and the
// trace line "Loop Delay: " with the probe at which the listing was there.

#include <string>
#include <vector>

#include "core/services/DirListing.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kWorkingDirFile = "WorkingDir.txt";

// The current folder's entries, folders then files, each in name order.
std::vector<DirListingEntry> CurrentFolderEntries(ProgramState& s);

void CollectWorkingDirList(ProgramState& s);

}  // namespace kvt
