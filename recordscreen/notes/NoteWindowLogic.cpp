/*
 * Works out which file a note request stands for, reads its text and print option, and names the
 * note a closing window saves. LookUpNote gives a path without extension, the form LoadNote and
 * RestoreDeletedNote take. NoteToSaveOnClose does not use that path: it builds folder and name
 * again from the kind, title and row key. The remaining functions read, store and limit the
 * window's own place on the screen.
 */
#include "recordscreen/notes/NoteWindowLogic.h"

#include <string>

#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// The closing backslash stays, so a file name can be appended directly; a path without a folder
// gives an empty string.
std::string NoteFolderOfPath(const std::string& notePath) {
  const std::size_t cut = notePath.rfind('\\');
  return cut == std::string::npos ? std::string() : notePath.substr(0, cut + 1);
}

std::string NoteNameOfPath(const std::string& notePath) {
  const std::size_t cut = notePath.rfind('\\');
  return cut == std::string::npos ? notePath : notePath.substr(cut + 1);
}

// The folder is tested without its closing backslash, and an empty name counts as not there.
bool FolderThere(const ProgramState& s, std::string folder) {
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return !folder.empty() && s.fs.FolderExists(folder);
}

std::string PrivateNotePath(const std::string& studentId) { return std::string(kPrivateFolder) + "\\" + studentId; }

}  // namespace

NoteLookup LookUpNote(const ProgramState& s, const NoteRequest& r) {
  NoteLookup l;
  l.workValue = r.workValue;
  l.kind = r.kind;
  l.title = r.title;
  // Only a shared note can belong to a history row, so a private or alert request with a row
  // number is searched for like one without.
  if (l.kind != NoteKind::Shared) l.workValue = 0;
  const std::string root = NotesRoot(s);
  const std::string folder = root + r.studentId + "\\";
  // A row's path is built without looking at the disk, and the restore offer stays false.
  if (l.workValue > 0) {
    l.title = r.rowTitle;
    l.notePath = folder + r.rowKey;
    return l;
  }
  bool generalThere = false;
  bool privateFound = false;
  // Runs at most twice. The second pass comes only when a private request found no private note
  // but a general one exists: the kind is then Shared, so that pass sets the general path and
  // leaves at the kind test.
  for (;;) {
    if (!FolderThere(s, root)) break;
    if (FolderThere(s, folder)) {
      l.notePath = folder + "General";
      generalThere = s.fs.FileExists(folder + "General.txt");
      if (l.kind == NoteKind::Alert) {
        l.notePath = folder + "Alert";
        l.title = "Shared Alert:";
      }
    }
    if (l.kind != NoteKind::Private) break;
    if (FolderThere(s, kPrivateFolder)) {
      l.notePath = PrivateNotePath(r.studentId);
      if (s.fs.FileExists(l.notePath + ".txt")) {
        l.title = std::string("Private Note:") + (generalThere ? " - Click 'Shared' below to view shared note" : "");
        privateFound = true;
      }
    }
    // "New" in the title means a private note is to be started, so the search ends here and does
    // not fall back to the shared note.
    if (l.title.find("New") != std::string::npos) {
      l.title = std::string("Private Note:") + (generalThere ? " - Click 'Shared' to view shared note" : "");
      break;
    }
    if (!generalThere || privateFound) break;
    l.kind = NoteKind::Shared;
    l.title = "Shared Note:";
  }
  // Without sharing the path is the general note's, whatever the search found. With sharing this
  // is the fallback when no folder gave a path.
  if (l.notePath.empty() || !r.sharing) l.notePath = folder + "General";
  l.restoreOffered = s.fs.FileExists(l.notePath + ".del");
  return l;
}

// The print option is part of the file's name, so it comes from the name FindNoteFile returns and
// not from the text.
LoadedNote LoadNote(const ProgramState& s, const std::string& notePath, bool historyRow) {
  LoadedNote n;
  const std::string folder = NoteFolderOfPath(notePath);
  if (FolderThere(s, folder)) {
    if (const auto file = FindNoteFile(s, folder, NoteNameOfPath(notePath))) {
      n.text = ReadAll(s.fs, folder + *file);
      // Saving adds one line end after the text; read back without it, a
      // note opened and closed unchanged stays the same file (and an
      // alert put aside stays put aside).
      if (n.text.size() >= 2 && n.text.compare(n.text.size() - 2, 2, "\r\n") == 0) n.text.resize(n.text.size() - 2);
      n.option = PrintOptionOfName(*file);
    }
  }
  // This overrides the option read from the name, and applies even when the row has no note file
  // yet.
  if (historyRow && s.fs.FileExists("AlwaysPrintComments.txt")) n.option = PrintOption::Always;
  return n;
}

// Needs an existing ".del" file, which LookUpNote reports as restoreOffered.
void RestoreDeletedNote(ProgramState& s, const std::string& notePath) {
  s.fs.Rename(notePath + ".del", notePath + ".txt");
}

NoteToSave NoteToSaveOnClose(const ProgramState& s, NoteKind kind, const std::string& title,
                             const std::string& rowKey, const std::string& studentId) {
  NoteToSave n;
  n.studentId = studentId;
  n.folder = NotesRoot(s) + studentId + "\\";
  switch (kind) {
    case NoteKind::Shared:
      // The title outranks the row key: a window showing "Shared Note:" saves to "General" even
      // when a key is passed.
      n.name = (title == "Shared Note:" || title == "General Notes:" || rowKey.empty()) ? "General" : rowKey;
      break;
    case NoteKind::Private:
      // Private notes of all students lie in one folder, so the student ID serves as the file
      // name.
      n.folder = std::string(kPrivateFolder) + "\\";
      n.name = studentId;
      n.isPrivate = true;
      break;
    case NoteKind::Alert:
      n.name = "Alert";
      break;
  }
  return n;
}

std::optional<WindowPlace> ReadNoteWindowPlace(const ProgramState& s) {
  if (!s.fs.FileExists(kNoteWindowSettings)) return std::nullopt;
  const std::vector<std::string> lines = ReadLines(s.fs, kNoteWindowSettings);
  // The lines are top, left, height and width, in the order WriteNoteWindowPlace writes them; a
  // shorter file counts as no stored place.
  if (lines.size() < 4) return std::nullopt;
  const auto number = [&lines](std::size_t i) { return static_cast<int>(Val(lines[i])); };
  return WindowPlace{number(0), number(1), number(2), number(3)};
}

void WriteNoteWindowPlace(ProgramState& s, const WindowPlace& place) {
  // A refused place leaves the earlier settings as they were.
  if (place.top <= 0 || place.height <= 1000) return;
  if (!s.fs.FolderExists(kPrivateFolder)) s.fs.MkDir(kPrivateFolder);
  ReplaceLines(s.fs, kNoteWindowSettings,
               {std::to_string(place.top), std::to_string(place.left), std::to_string(place.height),
                std::to_string(place.width)});
}

// On a screen of 15360 by 11520 the limits are 12288 wide and 9216 high. A window 10000 high
// therefore becomes 12288 by 9216, with top (11520 - 9216) / 2 = 1152 and left (15360 - 12288) / 2
// = 1536.
WindowPlace FitOnScreen(WindowPlace place, int screenWidth, int screenHeight) {
  if (place.height * 10 <= screenHeight * 8 && place.width * 10 <= screenWidth * 8) return place;
  place.height = screenHeight * 8 / 10;
  place.width = screenWidth * 8 / 10;
  place.top = (screenHeight - place.height) / 2;
  place.left = (screenWidth - place.width) / 2;
  return place;
}

}  // namespace kvt
