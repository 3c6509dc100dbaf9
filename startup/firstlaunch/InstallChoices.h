#pragma once
// The ways out of the installation choices (frmNewYear), as plain steps:
// each ends the program with a request to start again, or returns so the
// window's caller goes on. Files fetched land whole (CopyWhole), and the
// configuration kvt.dat comes last, so a step cut short leaves a folder
// the next start takes back to these choices.

#include <string>

namespace kvt {

struct ProgramState;

// The text for a shared folder that holds none of this year's files.
std::string NoPublishedDataText(bool lastYearsFilesThere);

// "Update from Network" once the working-directory window has written
// sharing.txt in the current folder: this year's published files copied
// in, the pointer set to this year's folder, then the end.
[[noreturn]] void FetchPublishedYear(ProgramState& s);

// "Not Last Year's Computer": last year's files from the removable
// media (drive a: of the drive table) into c:\kvt\ + LastYearFolder.
[[noreturn]] void CopyLastYearFromDisk(ProgramState& s);

// "OK" after "Set Path": the pointer names `folder`. Ends the program
// when the folder is there or the user declines to make it; true when it
// was made and the caller goes on.
bool TakeTypedDataPath(ProgramState& s, const std::string& folder);

// "Bump and Enter by Hand": last year's folder opened and the bump-up of
// the utilities run, which ends the program.
[[noreturn]] void BumpUpLastYear(ProgramState& s);

}  // namespace kvt
