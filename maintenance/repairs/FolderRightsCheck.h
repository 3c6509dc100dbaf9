#pragma once
// Test Folder Rights: the program folder, the shared folder when there is
// one, and the data folder, each through the start-up's traced trial; a
// refused right is told with the support number, and the next folder is
// tried. Read-only files are given back their owner's write bit in the
// data folder only (the station's own files), and only files this user
// owns; the data files are open again afterwards, whatever happened.

#include <string>

#include "core/services/FolderRightsTrial.h"

namespace kvt {

struct ProgramState;

// The message for a refused right; "" for none.
std::string RightRefusedText(RightRefused refused, const std::string& supportPhone);

// One folder; a missing "\" is added to folder.
void TestRights(ProgramState& s, std::string& folder, bool ownFolder, const FolderRightsOps& ops);

void TestFolderRights(ProgramState& s);
void TestFolderRights(ProgramState& s, const FolderRightsOps& ops);

}  // namespace kvt
