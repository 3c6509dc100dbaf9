/*
 * Keeps the files that belong to a posted entry beside the student record. HandleTnL puts a time
 * and location line at the front of the student's own file, and NameLineNote turns a note draft
 * into a note named after the entry. Both depend on the trimmed student ID: without one, neither
 * stores anything.
 */
#include "entry/posting/PostingFiles.h"

#include "core/calendar/SchoolYear.h"
#include "data/StudentRecord.h"
#include "core/services/Text.h"
#include "core/services/UserTalk.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// One named file; a name holding a wildcard is never handed to Kill.
void DeleteFile(ProgramState& s, const std::string& path) {
  if (HoldsChar(path, '*') || HoldsChar(path, '?') || !s.fs.FileExists(path)) return;
  s.fs.Kill(path);
}

}  // namespace

// Blanks are taken from both ends, so an ID field of blanks alone gives "", which callers treat as
// no ID.
std::string TrimmedStudentId(const StudentRecord& record) {
  const std::string id = record.StudentID();
  std::size_t b = 0;
  while (b < id.size() && id[b] == ' ') ++b;
  return RTrim(std::string_view(id).substr(b));
}

std::string TnLFilePath(ProgramState& s, const std::string& trimmedId) {
  return s.core.sharing.SharedFolder() + TnLFolderName(s) + trimmedId + ".txt";
}

bool HandleTnL(ProgramState& s, const StudentRecord& record, const std::string& entry, const std::string& time,
               const std::string& location) {
  const std::string id = TrimmedStudentId(record);
  if (id.empty()) {
    Tell(s, "There is no ID number for: " + record.NameTrimmed() +
                     ". We cannot store 'Time & Location' data for this student at this time.");
    return false;
  }
  const std::string folder = s.core.sharing.SharedFolder() + TnLFolderName(s);
  if (!folder.empty()) MakeFolderUnlessThere(s.fs, folder);
  const std::string path = TnLFilePath(s, id);
  const std::string line = entry + "\t" + time + "\t" + location + "\r\n";
  // The old lines follow the new one in the same crash-safe rewrite, under
  // the file's lock: another station may add its line at the same moment.
  WithFileLock(s.fs, path, s.core.sharing.HostName, s.core.sharedLockWait, [&] {
    ReplaceFile(s.fs, path, line + ReadBoundedIfThere(s.fs, path, kOutsideTextLimit));
  });
  return true;
}

// A ":" cannot stand in a Windows file name, nor can "<" or ">". As an example, "Ab<:2x" becomes
// "AbW~2x"; only the third character is checked against kFrom.
std::string NoteNameOf(const std::string& entry) {
  std::string name = entry;
  for (char& c : name) {
    if (c == ':') c = '~';
  }
  if (name.size() >= 3) {
    static constexpr std::string_view kFrom = "<>=", kTo = "WXY";
    if (const std::size_t at = FindChar(kFrom, name[2]); at != std::string::npos) name[2] = kTo[at];
  }
  return name;
}

std::string NameLineNote(ProgramState& s, const std::vector<std::string>& noteStack, int noteIndex,
                         const std::string& trimmedId, const std::string& entry) {
  // An index of -1 means the line has no note. The test for negatives must come before the cast,
  // which would turn -1 into a huge number.
  if (noteIndex < 0 || static_cast<std::size_t>(noteIndex) >= noteStack.size()) return "";
  const std::string& draft = noteStack[static_cast<std::size_t>(noteIndex)];
  if (draft.empty() || trimmedId.empty() || draft.find(trimmedId) == std::string::npos) return "";
  std::string extension = ".txt";
  // Each marker found is deleted, and where several exist the last in this list decides the
  // extension: ".current" with ".next" gives ".nxt".
  for (const auto& [marker, ext] : {std::pair{".always", ".axt"}, {".current", ".cxt"}, {".next", ".nxt"}}) {
    if (!s.fs.FileExists(draft + marker)) continue;
    extension = ext;
    DeleteFile(s, draft + marker);
  }
  // The backslash is kept in the folder, so the name can be added directly; a draft path without
  // one gives a bare file name.
  const std::size_t slash = draft.find_last_of('\\');
  const std::string folder = slash == std::string::npos ? std::string() : draft.substr(0, slash + 1);
  const std::string target = folder + NoteNameOf(entry) + extension;
  // Checked before the target is deleted, so a missing draft does not cost the entry a note it
  // already has.
  if (!s.fs.FileExists(draft)) return "";
  DeleteFile(s, target);
  s.fs.Rename(draft, target);
  return target;
}

}  // namespace kvt
