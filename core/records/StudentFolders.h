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

// RenameStudentFolders: the confirmation file and the note folder of oldId
// take newId (an old ID that is empty, begins with a NUL or names no file
// has nothing to take). Nothing is renamed on a refusal; a failed second
// rename takes the first back before the FileError goes to the caller.
FolderRename RenameStudentFolders(ProgramState& s, const std::string& oldId, const std::string& newId,
                                  FolderClash notesClash = FolderClash::Refuse);

}  // namespace kvt
