#pragma once
// The files named by a student's ID: the confirmation file
// (Confirmations\<ID>.txt) and the note folder (Notes<YEAR>\<ID>\). A new
// ID takes both along, or neither: the new ID is checked as a path
// component and both targets looked at before anything is renamed, and a
// target another station makes in the meantime stops the rename (the file
// system refuses it) with the first one taken back.

#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

enum class FolderClash {
  Refuse,  // an existing target leaves both folders as they are
  Merge,   // the old folder's files the target lacks move in; the rest stay
};

enum class FolderMoveEnd { Moved, NothingToMove, TargetExists, Merged, BadId };

struct FolderMove {
  FolderMoveEnd end = FolderMoveEnd::NothingToMove;
  std::vector<std::string> kept;  // Merged: the names the target held already, left behind
};

// parent + oldId becomes parent + newId (parent ends in "\" or is empty).
// Both IDs must stand as path components (StudentIdPathComponent), else
// BadId and nothing is touched. A link in either place is refused
// (FileError). Other file errors go to the caller.
FolderMove MoveStudentFolder(ProgramState& s, const std::string& parent, const std::string& oldId,
                             const std::string& newId, FolderClash clash);

enum class FolderRenameEnd {
  Renamed,              // whatever the old ID named now carries the new one (possibly nothing)
  BadNewId,             // the new ID can name no file
  ConfirmationExists,   // Confirmations\<new>.txt is there already
  NotesExist,           // the new ID's note folder is there and no merge was allowed
};

struct FolderRename {
  FolderRenameEnd end = FolderRenameEnd::Renamed;
  bool confirmationMoved = false;
  bool notesMoved = false;
  std::vector<std::string> notesKept;  // a merge left these in the old folder
};

// Whether the new ID's note folder exists, so that a rename would have to
// merge (the caller asks the user first).
bool NoteFolderExists(ProgramState& s, const std::string& id);

// Where the ID-named files lie: ConfirmationsFolder and the year's notes
// folder, each ending in "\".
struct StudentFolderPlaces {
  std::string confirmations, notes;
};
StudentFolderPlaces StudentFolderPlacesOf(const ProgramState& s);

// What RenameStudentFolders would refuse, looked at without renaming
// (Renamed: nothing in the way).
FolderRenameEnd CheckStudentFolderRename(ProgramState& s, const StudentFolderPlaces& places, const std::string& oldId,
                                         const std::string& newId, FolderClash notesClash);

// RenameStudentFolders: the confirmation file and the note folder of oldId
// take newId (an old ID that is empty, begins with a NUL or names no file
// has nothing to take). Nothing is renamed on a refusal; a failed second
// rename takes the first back before the FileError goes to the caller.
FolderRename RenameStudentFolders(ProgramState& s, const std::string& oldId, const std::string& newId,
                                  FolderClash notesClash = FolderClash::Refuse);
FolderRename RenameStudentFoldersIn(ProgramState& s, const StudentFolderPlaces& places, const std::string& oldId,
                                    const std::string& newId, FolderClash notesClash);

// A record given a new ID is written together with this marker of the
// data folder (places, old ID, new ID, the clash rule, a line each); the
// renames follow and the marker goes. The opening finishes a marker a cut
// left (FinishStudentFolderRenames), so the files follow the record's ID;
// a rename refused by then is noted in the master log, one that fails is
// tried again at the next opening. A marker may hold several renames, the
// texts one after the other, made in their order.
inline constexpr const char* kIdRenameMarker = "IdRename.redo";
std::string IdRenameMarkerText(const StudentFolderPlaces& places, const std::string& oldId, const std::string& newId,
                               FolderClash notesClash);
void FinishStudentFolderRenames(ProgramState& s);

}  // namespace kvt
