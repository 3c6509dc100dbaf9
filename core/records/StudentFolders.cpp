/*
 * Moves what is named by a student's ID to a new ID: first the confirmation file, then the note
 * folder. CheckStudentFolderRename looks at both targets before RenameStudentFoldersIn changes
 * anything, and when the folder move then fails or is refused, the confirmation file gets its old
 * name back. MoveStudentFolder renames the folder whole or, where a merge is allowed, hands over
 * to MergeInto, which goes file by file. FinishStudentFolderRenames replays the renames recorded
 * in a marker through the same function.
 */
#include "core/records/StudentFolders.h"

#include <optional>

#include "core/lookup/StudentIdPath.h"
#include "core/records/NoteFiles.h"
#include "core/services/MasterLog.h"
#include "core/settings/SharedFolder.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Leaves both moved flags false, which holds for a refusal because a confirmation file already
// moved is put back first.
FolderRename Refused(FolderRenameEnd end) {
  FolderRename rename;
  rename.end = end;
  return rename;
}

// A NUL in the first place is an ID never set.
std::optional<std::string> OldIdComponent(const std::string& id) {
  if (!id.empty() && id[0] == '\0') return std::nullopt;
  return StudentIdPathComponent(id);
}

// A root with or without a trailing backslash gives the same path. An empty id yields the notes
// folder ending in a backslash, which StudentFolderPlacesOf relies on.
std::string NoteFolderOf(const ProgramState& s, const std::string& id) {
  std::string root = NotesRoot(s);
  if (!root.empty() && root.back() == '\\') root.pop_back();
  return root + "\\" + id;
}

FolderMove MergeInto(ProgramState& s, const std::string& from, const std::string& to) {
  FolderMove move{FolderMoveEnd::Merged, {}};
  for (const std::string& name : s.fs.List(from + "\\")) {
    RefuseLink(s.fs, from + "\\" + name);
    if (s.fs.FileExists(to + "\\" + name)) {
      move.kept.push_back(name);
      continue;
    }
    s.fs.Rename(from + "\\" + name, to + "\\" + name);
  }
  // A folder that still holds clashing names is left in place with them.
  if (move.kept.empty()) {
    try {
      s.fs.RmDir(from);
    } catch (const FileError&) {
      // another station put a note there meanwhile: the folder stays with it
    }
  }
  return move;
}

}  // namespace

FolderMove MoveStudentFolder(ProgramState& s, const std::string& parent, const std::string& oldId,
                             const std::string& newId, FolderClash clash) {
  const std::optional<std::string> from = OldIdComponent(oldId);
  const std::optional<std::string> to = StudentIdPathComponent(newId);
  if (!from || !to) return {FolderMoveEnd::BadId, {}};
  const std::string oldFolder = parent + *from;
  const std::string newFolder = parent + *to;
  RefuseLink(s.fs, oldFolder);
  RefuseLink(s.fs, newFolder);
  if (*from == *to || !s.fs.FolderExists(oldFolder)) return {};
  // Where the file system ignores case, ab12 and AB12 are one folder, so the new name would seem
  // to be taken already; such a change goes straight to the rename.
  const bool caseOnly = NamesEqual(*from, *to);
  if (!caseOnly && s.fs.FolderExists(newFolder)) {
    if (clash == FolderClash::Refuse) return {FolderMoveEnd::TargetExists, {}};
    return MergeInto(s, oldFolder, newFolder);
  }
  try {
    s.fs.Rename(oldFolder, newFolder);
  } catch (const FileError& e) {
    // Made by another station since the look: as if it had been there.
    if (e.Number() != 58) throw;
    if (clash == FolderClash::Refuse) return {FolderMoveEnd::TargetExists, {}};
    return MergeInto(s, oldFolder, newFolder);
  }
  return {FolderMoveEnd::Moved, {}};
}

bool NoteFolderExists(ProgramState& s, const std::string& id) {
  const std::optional<std::string> component = StudentIdPathComponent(id);
  return component && s.fs.FolderExists(NoteFolderOf(s, *component));
}

StudentFolderPlaces StudentFolderPlacesOf(const ProgramState& s) {
  return {ConfirmationsFolder(s), NoteFolderOf(s, "")};
}

FolderRenameEnd CheckStudentFolderRename(ProgramState& s, const StudentFolderPlaces& places, const std::string& oldId,
                                         const std::string& newId, FolderClash notesClash) {
  const std::optional<std::string> to = StudentIdPathComponent(newId);
  if (!to) return FolderRenameEnd::BadNewId;
  const std::optional<std::string> from = OldIdComponent(oldId);
  // Renamed here means no obstacle: nothing to take, the same ID, or a change of case, where the
  // old and new paths would meet the same file and look like a clash.
  if (!from || *from == *to || NamesEqual(*from, *to)) return FolderRenameEnd::Renamed;
  const std::string oldConfirmation = places.confirmations + *from + ".txt";
  const std::string newConfirmation = places.confirmations + *to + ".txt";
  for (const std::string& path : {oldConfirmation, newConfirmation, places.notes + *from, places.notes + *to})
    RefuseLink(s.fs, path);
  // A clash needs both files: a confirmation under the new ID alone is no obstacle, since nothing
  // would be moved onto it.
  if (s.fs.FileExists(oldConfirmation) && s.fs.FileExists(newConfirmation)) return FolderRenameEnd::ConfirmationExists;
  if (notesClash == FolderClash::Refuse && s.fs.FolderExists(places.notes + *from) &&
      s.fs.FolderExists(places.notes + *to))
    return FolderRenameEnd::NotesExist;
  return FolderRenameEnd::Renamed;
}

FolderRename RenameStudentFolders(ProgramState& s, const std::string& oldId, const std::string& newId,
                                  FolderClash notesClash) {
  return RenameStudentFoldersIn(s, StudentFolderPlacesOf(s), oldId, newId, notesClash);
}

FolderRename RenameStudentFoldersIn(ProgramState& s, const StudentFolderPlaces& places, const std::string& oldId,
                                    const std::string& newId, FolderClash notesClash) {
  FolderRename rename;
  rename.end = CheckStudentFolderRename(s, places, oldId, newId, notesClash);
  if (rename.end != FolderRenameEnd::Renamed) return rename;
  const std::optional<std::string> from = OldIdComponent(oldId);
  const std::optional<std::string> to = StudentIdPathComponent(newId);
  // The check has passed, so newId has a component and *to is valid. A mere change of case does go
  // on to the renames.
  if (!from || *from == *to) return rename;

  const std::string oldConfirmation = places.confirmations + *from + ".txt";
  const std::string newConfirmation = places.confirmations + *to + ".txt";
  if (s.fs.FileExists(oldConfirmation)) {
    try {
      s.fs.Rename(oldConfirmation, newConfirmation);
    } catch (const FileError& e) {
      // 58 is the error for a file that already exists: the target appeared after the check.
      // Nothing has been moved yet, so nothing is taken back.
      if (e.Number() == 58) return Refused(FolderRenameEnd::ConfirmationExists);
      throw;
    }
    rename.confirmationMoved = true;
  }
  FolderMove notes;
  try {
    notes = MoveStudentFolder(s, places.notes, *from, *to, notesClash);
  } catch (const FileError&) {
    // Put back before the error goes on, so the confirmation file does not carry the new ID while
    // the caller is told of a failure.
    if (rename.confirmationMoved) s.fs.Rename(newConfirmation, oldConfirmation);
    throw;
  }
  if (notes.end == FolderMoveEnd::TargetExists) {
    if (rename.confirmationMoved) s.fs.Rename(newConfirmation, oldConfirmation);
    return Refused(FolderRenameEnd::NotesExist);
  }
  // NothingToMove leaves this false while the end stays Renamed, so a student without notes is no
  // failure.
  rename.notesMoved = notes.end == FolderMoveEnd::Moved || notes.end == FolderMoveEnd::Merged;
  rename.notesKept = notes.kept;
  return rename;
}

std::string IdRenameMarkerText(const StudentFolderPlaces& places, const std::string& oldId, const std::string& newId,
                               FolderClash notesClash) {
  // Five lines for each rename, the last one ended too, so that joined texts can be read back in
  // steps of five.
  return places.confirmations + "\r\n" + places.notes + "\r\n" + oldId + "\r\n" + newId + "\r\n" +
         (notesClash == FolderClash::Merge ? "merge" : "refuse") + "\r\n";
}

void FinishStudentFolderRenames(ProgramState& s) {
  if (!s.fs.FileExists(kIdRenameMarker)) return;
  const std::vector<std::string> lines = ReadLines(s.fs, kIdRenameMarker);
  // Renames already made find nothing left to move when a marker is finished again.
  for (std::size_t at = 0; at + 5 <= lines.size(); at += 5) {
    // The places are those recorded with the rename, so a folder setting changed since does not
    // send the renames elsewhere.
    const StudentFolderPlaces places{lines[at], lines[at + 1]};
    const std::string& oldId = lines[at + 2];
    const std::string& newId = lines[at + 3];
    const FolderClash clash = lines[at + 4] == "merge" ? FolderClash::Merge : FolderClash::Refuse;
    try {
      const FolderRename rename = RenameStudentFoldersIn(s, places, oldId, newId, clash);
      if (rename.end != FolderRenameEnd::Renamed)
        WriteMasterLogDated(s, "The files of student ID " + oldId + " could not take the new ID " + newId +
                                   ": the new ID's file or notes folder is there already.");
    } catch (const FileError& e) {
      // Left for the next opening: the shared folder may be away now.
      WriteMasterLogDated(s, "The files of student ID " + oldId + " are still to take the new ID " + newId + ": " +
                                 e.what());
      return;
    }
  }
  // Reached when no rename threw; refused ones are logged and not tried again. After an error the
  // whole marker stays, and the renames behind the failed one wait with it.
  s.fs.Kill(kIdRenameMarker);
}

}  // namespace kvt
