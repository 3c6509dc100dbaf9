#pragma once
// Whether this program runs from the install folder (kDefaultInstallFolder
// on the drive table): a download update lands there, so a program
// elsewhere needs the update handed over.

namespace kvt {

struct ProgramState;

bool RunsFromInstallFolder(ProgramState& s);

}  // namespace kvt
