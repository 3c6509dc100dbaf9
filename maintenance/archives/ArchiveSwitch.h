#pragma once
// Switching the program to another year's folder. The start reads
// InArchive.txt in this year's folder (the data folder KVTpath.txt names)
// and enters the folder its line names; so every switch writes that one
// file. From current data it is the working folder, and the launcher
// restarts the program at once. From an archive it is the folder the
// archive's own InArchive.txt leads back to: the line names the new
// archive, or the file goes when the target is this year's folder; the
// user starts the program again.

#include <string>

namespace kvt {

struct ProgramState;

// The folder whose InArchive.txt the next start reads.
std::string HomeFolder(ProgramState& s, const std::string& workingFolder);

// Returns only when the switch is refused (the user told why): the target
// is the working folder, it lacks a data file and its copies, or the
// pointer could not be written. Otherwise the program ends.
void SwitchToArchive(ProgramState& s, const std::string& workingFolder, const std::string& target);

}  // namespace kvt
