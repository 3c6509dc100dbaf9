#include "sharing/notes/NotesMirror.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/lookup/StudentIdPath.h"
#include "core/records/NoteFiles.h"
#include "core/records/StudentFolders.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/UserTalk.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/PassOver.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "core/services/SharedFileWrite.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::array<const char*, 5> kNoteExtensions = {".txt", ".nxt", ".cxt", ".axt", ".del"};

std::string KeyOf(const std::string& name) { return name.substr(0, name.find('.')); }

// A step that fails on its own while the rest goes on.
constexpr PassReason kMirrorMadeWholeLater = "the mirror is made whole again at the next synchronisation";

// The synchronisation's steps: each may fail and the rest goes on; the
// first failure is kept, to be told once.
struct FirstFailure {
  std::optional<FileError> error;
  template <typename F>
  void Run(F step) {
    try {
      step();
    } catch (const FileError& e) {
      if (!error) error = e;
    }
  }
};

// The mirror's folder of a student, made when missing.
std::string MirrorFolder(ProgramState& s, const std::string& id) {
  const std::string folder = std::string(kNotesMirror) + "\\" + id;
  RefuseLink(s.fs, folder);
  MakeFolderUnlessThere(s.fs, folder);
  return folder + "\\";
}

// A shared note into the mirror whole; then the mirror's other notes of
// its key go.
void CopyDown(ProgramState& s, const std::string& sharedFolder, const std::string& localFolder, const std::string& name) {
  RefuseLink(s.fs, sharedFolder + name);
  RefuseLink(s.fs, localFolder + name);
  std::string bytes;
  try {
    bytes = ReadBounded(s.fs, sharedFolder + name, kOutsideTextLimit);
  } catch (const FileError& e) {
    // Listed, then gone: another station is replacing or removing it
    // (a share's rename over a name removes the name first); the next
    // synchronisation, or its CMT request, takes what stands then.
    if (e.Number() == ErrFileNotFound) return;
    throw;
  }
  if (!FileHolds(s.fs, localFolder + name, bytes)) ReplaceFile(s.fs, localFolder + name, bytes);
  for (const std::string& other : s.fs.List(localFolder + KeyOf(name) + ".*")) {
    if (!NamesEqual(other, name)) PassOver(kMirrorMadeWholeLater, [&] { s.fs.Kill(localFolder + other); });
  }
}

bool SharedNoteOrItsReplace(const std::string& listed, const std::string& note) {
  return NamesEqual(listed, note) || (listed.size() > note.size() && listed[note.size()] == '.' &&
                                      NamesEqual(listed.substr(0, note.size()), note));
}

std::vector<std::string> StudentFolders(ProgramState& s, const std::string& root) {
  std::vector<std::string> ids;
  for (const std::string& name : s.fs.List(root, ListKind::Folders)) {
    if (name.find('.') != std::string::npos || !StudentIdPathComponent(name) || s.fs.IsLink(root + name)) continue;
    ids.push_back(name);
  }
  return ids;
}

std::vector<std::string> NoteNames(ProgramState& s, const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : s.fs.List(folder))
    if (IsNoteFileName(name)) names.push_back(name);
  return names;
}

void SynchStudent(ProgramState& s, const std::string& root, const std::string& id, FirstFailure& failed) {
  const std::string shared = root + id + "\\";
  const std::string local = MirrorFolder(s, id);
  const std::vector<std::string> listed = s.fs.List(shared);
  for (const std::string& name : listed)
    if (IsNoteFileName(name)) failed.Run([&] { CopyDown(s, shared, local, name); });
  for (const std::string& name : NoteNames(s, local)) {
    // A note the shared tree listed, or one with a work or aside file of a
    // replace under way beside it (a share's rename over a name removes
    // the name first), is a shared note: its older copy here never goes up.
    if (std::any_of(listed.begin(), listed.end(), [&](const std::string& n) { return SharedNoteOrItsReplace(n, name); }))
      continue;
    failed.Run([&] {
      if (s.fs.FileExists(shared + name)) return;
      RefuseLink(s.fs, local + name);
      // Never over a note another station put there meanwhile.
      CreateSharedFileUnlessThere(s, shared + name, ReadAll(s.fs, local + name));
    });
  }
}

// The whole shared tree into a mirror that was missing.
void FillMirror(ProgramState& s) {
  const std::string root = NotesRoot(s);
  MakeFolderUnlessThere(s.fs, kNotesMirror);
  for (const std::string& id : StudentFolders(s, root)) {
    PassOver(kMirrorMadeWholeLater, [&] {
      const std::string local = MirrorFolder(s, id);
      for (const std::string& name : NoteNames(s, root + id + "\\"))
        PassOver(kMirrorMadeWholeLater, [&] { CopyDown(s, root + id + "\\", local, name); });
    });
  }
}

std::optional<std::string> CheckedId(const std::string& field) { return StudentIdPathComponent(Trim(field)); }

}  // namespace

bool IsNoteFileName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || name.size() - dot != 4) return false;
  const std::string key = name.substr(0, dot);
  if (!StudentIdPathComponent(key) || key != RTrim(key)) return false;
  const std::string extension = AsciiLower(name.substr(dot));
  for (const char* allowed : kNoteExtensions)
    if (extension == allowed) return true;
  return false;
}

void SynchComments(ProgramState& s) {
  if (s.core.sharing.SharedFolder().empty()) return;
  const std::string root = NotesRoot(s);
  FirstFailure failed;
  failed.Run([&] {
    RefuseLink(s.fs, kNotesMirror);
    MakeFolderUnlessThere(s.fs, kNotesMirror);
    for (const std::string& id : StudentFolders(s, root)) failed.Run([&] { SynchStudent(s, root, id, failed); });
  });
  if (failed.error) {
    Tell(s,
         "Some notes could not be kept in step with the shared folder; KVT tries again at the next "
         "synchronisation. " +
             FileErrorMessage(s, *failed.error),
         ui::MsgIcon::Exclamation, "Network Sharing");
  }
}

RequestEffect ReqComments(ProgramState& s, const RequestLine& line) {
  const std::optional<std::string> id = CheckedId(PayloadField(line, 0));
  if (!id) return RequestEffect::Dropped("the CMT request's ID \"" + PayloadField(line, 0) + "\" names no folder");
  const std::string field = PayloadField(line, 1);
  const std::size_t cut = field.find_last_of("\\/");
  const std::string name = cut == std::string::npos ? field : field.substr(cut + 1);
  if (!IsNoteFileName(name)) return RequestEffect::Dropped("the CMT request's \"" + field + "\" names no note");
  if (!s.fs.FolderExists(kNotesMirror)) FillMirror(s);
  const std::string shared = NotesRoot(s) + *id + "\\";
  const std::string local = MirrorFolder(s, *id);
  RefuseLink(s.fs, shared + name);
  if (field.starts_with("KILL")) {
    // Gone from the shared tree: the mirror's notes of its key that the tree lacks go too.
    for (const std::string& held : s.fs.List(local + KeyOf(name) + ".*")) {
      if (!s.fs.FileExists(shared + held)) s.fs.Kill(local + held);
    }
    return {};
  }
  if (!s.fs.FileExists(shared + name)) return RequestEffect::Dropped("the note " + shared + name + " is not there");
  CopyDown(s, shared, local, name);
  return {};
}

RequestEffect ReqChangeID(ProgramState& s, const RequestLine& line) {
  const std::optional<std::string> from = CheckedId(PayloadField(line, 0));
  const std::optional<std::string> to = CheckedId(PayloadField(line, 1));
  if (!from || !to) return RequestEffect::Dropped("the CID request names an ID that can name no folder");
  const std::string parent = std::string(kNotesMirror) + "\\";
  // No user on the Publisher to ask: the notes join, none written over.
  const FolderMove move = MoveStudentFolder(s, parent, *from, *to, FolderClash::Merge);
  if (move.kept.empty()) return {};
  return RequestEffect::Dropped("Student ID conflict in renaming " + parent + *from + " AS " + parent + *to +
                                " - folder exists; kept in " + parent + *from + ": " + move.kept.front() +
                                (move.kept.size() > 1 ? " and others" : ""));
}

}  // namespace kvt
