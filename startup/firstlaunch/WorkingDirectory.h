#pragma once
// The working-directory window's steps (frmWorkingDirectoryFixed) as plain
// functions. A new working directory takes effect at the next start: the
// steps that change it rewrite the pointer (KVTpath.txt, or the file its
// Redirect names) through the crash-safe rewrite and end the program.

#include <string>

namespace kvt {

struct ProgramState;

// The warning for a data folder on a drive other than a: or c: (only in
// working-directory mode).
std::string NetworkDriveWarningText();
bool WarnsForDrive(const std::string& drive, bool sharingMode);

// selected + "\" + name, one backslash after a drive root.
std::string FolderInside(const std::string& selected, const std::string& name);

// "New Folder": the folder made inside selected (told when it is there
// already); the folder to open, "" when no name was given.
std::string MakeNewFolder(ProgramState& s, const std::string& selected);

// "Set Recomended Default Directory": c:\kvt\ + KVTDIR made and, once the
// user agrees, the pointer names it and the program ends.
void SetDefaultWorkingDirectory(ProgramState& s);

// Why selected may not become the working directory ("" when it may):
// it is the shared folder sharing.txt names.
std::string RefusedWorkingDirectory(ProgramState& s, const std::string& selected);

// "Change Directory": the pointer names selected and the program ends;
// returns when sharing.txt stands in the way (an empty one is deleted).
void ChangeWorkingDirectory(ProgramState& s, const std::string& selected);

// "Copy current data base to this directory": true when the copy ran and
// the data files were opened again (the window closes); false when the
// user kept the data already in selected.
bool CopyDataBaseTo(ProgramState& s, const std::string& selected);

// "Sharing Off": sharing.txt removed once the user agrees; true when it went.
bool TurnSharingOff(ProgramState& s);

}  // namespace kvt
