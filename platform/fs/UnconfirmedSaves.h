#pragma once
// What the user hears of changes that stand but that the disk did not
// confirm (FileSystem::TakeUnconfirmedSaves): plain words, the files and
// the system's own error text.

#include <string>
#include <vector>

#include "platform/fs/FileSystem.h"

namespace kvt {

// "The change to c:\kvt\kvt21\site.dat was saved, but the disk did not
// confirm it (Input/output error). ..." One text for all of saves (one
// box an action); "" for none. A work file gone since (renamed into place
// or removed) is not named: its folder is, unless a file of that folder
// is named already.
std::string UnconfirmedSavesText(const FileSystem& fs, const std::vector<UnconfirmedSave>& saves);

}  // namespace kvt
