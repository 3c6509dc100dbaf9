#pragma once
// The start-up's rights test of the shared folder (TestFolderPrivileges):
// the traced trial of core's FolderRightsTrial; nothing here stops the
// start-up.

#include "core/services/FolderRightsTrial.h"

namespace kvt {

struct ProgramState;

// Tests the folder in SharedPath while tracing is on; SharingPath is left
// as it was found. A missing folder is said once in a box and in the
// trace, and the main window's VersionIdent reads "Unable to Network".
void TestFolderPrivileges(ProgramState& s);
void TestFolderPrivileges(ProgramState& s, const FolderRightsOps& ops);

}  // namespace kvt
