#pragma once
// Last school year's folder once the new year has begun: the hand-over at
// start (LastYearDir, which turns the folder into an archive with
// ClearOutOldFiles and fetches this year's data or asks for it), the
// shared folder's copy of it kept in step (RecoverArchive, PublishArchive),
// and last year's program copies removed (DumpSoftwareArchive).

#include <string>

namespace kvt {

struct ProgramState;

void LastYearDir(ProgramState& s);

// Keeps the year's settings and data files in the current folder, moves
// sharing.txt up to this year's folder and deletes every other file.
// Never in a folder whose own name is this year's.
void ClearOutOldFiles(ProgramState& s);

// The names ClearOutOldFiles keeps (lower case).
bool KeptInLastYearsFolder(const std::string& lowerName);

// Last year's folder rebuilt from the shared folder when it is missing
// (or holds no student file, as a recovery cut short leaves it).
void RecoverArchive(ProgramState& s);
// The shared folder given a copy of last year's folder.
void PublishArchive(ProgramState& s);
// Last year's program copies in the program folder and the shared folder.
void DumpSoftwareArchive(ProgramState& s);

}  // namespace kvt
