/*
 * Stores each student's notes as text files in a folder of their own, with the print option
 * carried by the file extension rather than in the text. Saving puts the new file down, removes
 * the copy under an earlier option and, for a shared note, posts a change request. Alerts have a
 * second state in the same folder: a hold writes held.dat and HoldList.dat, the check for a
 * waiting alert reads the list, and saving a changed alert wipes both.
 */
#include "core/records/NoteFiles.h"

#include "core/calendar/SchoolYear.h"
#include "core/lookup/StudentIdPath.h"
#include "core/services/ChangeRequests.h"
#include "core/services/SharedFileWrite.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// An empty path stays empty, so names joined to it remain relative instead of starting at the
// drive's root.
std::string WithSeparator(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

void MakeFolder(ProgramState& s, const std::string& folder) {
  std::string path = folder;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  if (!path.empty() && !s.fs.FolderExists(path)) s.fs.MkDir(path);
}

// An empty text counts as blank too, but one holding only a tab or a line break does not.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// held.dat and the saved alert, compared line by line.
bool SameLines(ProgramState& s, const std::string& a, const std::string& b) {
  return ReadBoundedLines(s.fs, a, kOutsideTextLimit) == ReadBoundedLines(s.fs, b, kOutsideTextLimit);
}

// Written to HoldList.dat and compared with its lines in this one form; if the form changes, holds
// already on disk stop matching.
std::string HoldLine(const ProgramState& s) { return s.core.sharing.HostName + s.core.sharing.NetUserID; }

}  // namespace

// Each extension must end in "xt", since FindNoteFile looks for ".?xt", and must agree with
// PrintOptionOfName.
std::string PrintExtension(PrintOption option) {
  switch (option) {
    case PrintOption::Next: return ".nxt";
    case PrintOption::WhileCurrent: return ".cxt";
    case PrintOption::Always: return ".axt";
    case PrintOption::Never: break;
  }
  return ".txt";
}

PrintOption PrintOptionOfName(std::string_view fileName) {
  // A name shorter than three characters is taken whole, which keeps the unsigned subtraction from
  // wrapping. "Alert.CXT" gives "cxt" and so WhileCurrent.
  const std::string last = AsciiLower(std::string(fileName.substr(fileName.size() < 3 ? 0 : fileName.size() - 3)));
  if (last == "nxt") return PrintOption::Next;
  if (last == "cxt") return PrintOption::WhileCurrent;
  if (last == "axt") return PrintOption::Always;
  return PrintOption::Never;
}

std::string NotesRoot(const ProgramState& s) {
  return s.core.sharing.SharedFolder() + "Notes" + AsciiUpper(YearFolderName(s)) + "\\";
}

std::optional<std::string> StudentNoteFolder(ProgramState& s, std::string_view studentId) {
  const auto component = StudentIdPathComponentOrTell(s, studentId);
  if (!component) return std::nullopt;
  return NotesRoot(s) + *component + "\\";
}

std::optional<std::string> FindNoteFile(const ProgramState& s, const std::string& folder, const std::string& name) {
  // The pattern passes over "Alert.del" and the .dat files of a hold. The result is a bare name,
  // so callers put the folder in front again.
  const std::vector<std::string> found = s.fs.List(WithSeparator(folder) + name + ".?xt");
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::optional<std::string> SaveNote(ProgramState& s, const NoteToSave& note) {
  if (note.subscriber) return std::nullopt;
  const std::string folder = WithSeparator(note.folder);
  // The root is the parent of the student folder, so it is made first; a private note lies
  // elsewhere and doesn't need it.
  if (!note.isPrivate) MakeFolder(s, NotesRoot(s));
  MakeFolder(s, folder);
  const std::string fileName = note.name + PrintExtension(note.option);
  const std::string file = folder + fileName;
  const std::string deleted = folder + note.name + ".del";
  // The note under its earlier print option (the first name that is
  // neither the deleted copy nor the note just saved) gives way.
  const auto dropEarlier = [&](bool keepSaved) {
    // At most one file goes per call. With Alert.nxt on disk and the note now saved as Always,
    // Alert.axt is kept and Alert.nxt is killed.
    for (const std::string& name : s.fs.List(folder + note.name + ".*")) {
      if (AsciiLower(name) == AsciiLower(note.name + ".del")) continue;
      if (keepSaved && AsciiLower(name) == AsciiLower(fileName)) continue;
      s.fs.Kill(folder + name);
      break;
    }
  };
  std::optional<std::string> saved;
  std::string text = note.text;
  if (!IsBlank(text)) {
    // The new text is in place before the earlier copy goes, so a crash
    // leaves one of them.
    // A shared note is written under a work name of this station's own:
    // two stations saving one note at once never mix their bytes.
    if (note.isPrivate) {
      ReplaceFile(s.fs, file, text + "\r\n");
    } else {
      ReplaceSharedFile(s, file, text + "\r\n");
    }
    dropEarlier(true);
    if (s.fs.FileExists(deleted)) s.fs.Kill(deleted);
    saved = file;
  } else {
    dropEarlier(false);
    if (s.fs.FileExists(file)) {
      if (s.fs.FileExists(deleted)) s.fs.Kill(deleted);
      s.fs.Rename(file, deleted);
      saved = deleted;
    }
  }
  // A hold applies to the text that was held: once the alert's lines differ from held.dat, "*.dat"
  // takes the copy and HoldList.dat together, and the alert can open again for everyone. Saving
  // the same text under another print option leaves the holds alone.
  if (saved && saved == file && note.name == "Alert" && s.fs.FileExists(folder + "held.dat") &&
      !SameLines(s, file, folder + "held.dat")) {
    for (const std::string& name : s.fs.List(folder + "*.dat")) s.fs.Kill(folder + name);
  }
  if (saved && !note.isPrivate && !s.core.sharing.NetUserStatus.empty()) {
    PostRequest(s, "CMT", s.core.sharing.NetUserID, std::vector<std::string>{note.studentId, *saved});
  }
  return saved;
}

std::string SaveNoteDraft(ProgramState& s, const std::string& folder, const std::string& studentId,
                          PrintOption option, const std::string& text) {
  if (IsBlank(text)) return "cancel";
  const std::string base = WithSeparator(folder);
  MakeFolder(s, NotesRoot(s));
  MakeFolder(s, base);
  // Finds the first free name by adding letters: for ID 1234, 1234A.tmp, then 1234AA.tmp, so an
  // earlier draft is not overwritten.
  std::string as = "A";
  while (s.fs.FileExists(base + studentId + as + ".tmp")) as += 'A';
  const std::string draft = base + studentId + as + ".tmp";
  // A draft always ends in .tmp, so its option is kept in an empty file beside it, such as
  // 1234A.tmp.next. It is written before the draft, so a draft that exists already has its option;
  // no such file means Never.
  switch (option) {
    case PrintOption::Next: WriteAll(s.fs, draft + ".next", ""); break;
    case PrintOption::WhileCurrent: WriteAll(s.fs, draft + ".current", ""); break;
    case PrintOption::Always: WriteAll(s.fs, draft + ".always", ""); break;
    case PrintOption::Never: break;
  }
  ReplaceFile(s.fs, draft, text + "\r\n");
  return draft;
}

void HoldAlert(ProgramState& s, const std::string& folder) {
  const std::string base = WithSeparator(folder);
  const auto alert = FindNoteFile(s, base, "Alert");
  if (alert) s.fs.Copy(base + *alert, base + "held.dat");
  AppendLine(s.fs, base + "HoldList.dat", HoldLine(s));
}

bool AlertHeldHere(const ProgramState& s, const std::string& folder) {
  const std::string list = WithSeparator(folder) + "HoldList.dat";
  if (!s.fs.FileExists(list)) return false;
  const std::string mine = HoldLine(s);
  // The whole line must match, including upper and lower case.
  for (const std::string& line : ReadBoundedLines(s.fs, list, kSmallMarkerLimit)) {
    if (line == mine) return true;
  }
  return false;
}

bool AlertWaits(ProgramState& s, std::string_view studentId) {
  if (s.core.sharing.SharedFolder().empty()) return false;
  // A refused ID just means no alert here, without the message to the user that StudentNoteFolder
  // can give.
  const auto component = StudentIdPathComponent(studentId);
  if (!component) return false;
  const std::string folder = NotesRoot(s) + *component;
  if (!s.fs.FolderExists(folder)) return false;
  if (s.fs.List(folder + "\\Alert.*").empty()) return false;
  return !AlertHeldHere(s, folder);
}

}  // namespace kvt
