#include "core/records/StudentFolders.h"

#include <optional>

#include "core/lookup/StudentIdPath.h"
#include "core/records/NoteFiles.h"
#include "core/settings/SharedFolder.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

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

std::string NoteFolderOf(const ProgramState& s, const std::string& id) {
  std::string root = NotesRoot(s);
  if (!root.empty() && root.back() == '\\') root.pop_back();
  return root + "\\" + id;
}

std::string ConfirmationFileOf(const ProgramState& s, const std::string& id) { return ConfirmationsFolder(s) + id + ".txt"; }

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

FolderRename RenameStudentFolders(ProgramState& s, const std::string& oldId, const std::string& newId,
                                  FolderClash notesClash) {
  FolderRename rename;
  const std::optional<std::string> to = StudentIdPathComponent(newId);
  if (!to) return Refused(FolderRenameEnd::BadNewId);
  const std::optional<std::string> from = OldIdComponent(oldId);
  if (!from || *from == *to) return rename;

  const std::string oldConfirmation = ConfirmationFileOf(s, *from);
  const std::string newConfirmation = ConfirmationFileOf(s, *to);
  RefuseLink(s.fs, oldConfirmation);
  RefuseLink(s.fs, newConfirmation);
  const bool moveConfirmation = s.fs.FileExists(oldConfirmation);
  const bool caseOnly = NamesEqual(*from, *to);
  if (moveConfirmation && !caseOnly && s.fs.FileExists(newConfirmation)) return Refused(FolderRenameEnd::ConfirmationExists);
  if (notesClash == FolderClash::Refuse && !caseOnly && s.fs.FolderExists(NoteFolderOf(s, *from)) &&
      NoteFolderExists(s, *to))
    return Refused(FolderRenameEnd::NotesExist);

  if (moveConfirmation) {
    try {
      s.fs.Rename(oldConfirmation, newConfirmation);
    } catch (const FileError& e) {
      if (e.Number() == 58) return Refused(FolderRenameEnd::ConfirmationExists);
      throw;
    }
    rename.confirmationMoved = true;
  }
  std::string notesRoot = NoteFolderOf(s, "");
  FolderMove notes;
  try {
    notes = MoveStudentFolder(s, notesRoot, *from, *to, notesClash);
  } catch (const FileError&) {
    if (rename.confirmationMoved) s.fs.Rename(newConfirmation, oldConfirmation);
    throw;
  }
  if (notes.end == FolderMoveEnd::TargetExists) {
    if (rename.confirmationMoved) s.fs.Rename(newConfirmation, oldConfirmation);
    return Refused(FolderRenameEnd::NotesExist);
  }
  rename.notesMoved = notes.end == FolderMoveEnd::Moved || notes.end == FolderMoveEnd::Merged;
  rename.notesKept = notes.kept;
  return rename;
}

}  // namespace kvt
