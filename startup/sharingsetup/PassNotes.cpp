/*
 * Hands the notes and TnL files kept on this station over to the shared folder. PassNotes goes
 * through the local note folders one by one and deletes a local note only after its shared copy
 * has been checked. PassTnL copies or merges its files and leaves the local ones in place. Both
 * return a HandOver with the number passed on and the files kept back, and a file that fails is
 * logged while the rest go on.
 */
#include "startup/sharingsetup/PassNotes.h"

#include <set>

#include "core/calendar/SchoolYear.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "core/records/NoteFiles.h"
#include "startup/newyear/NewYearFolders.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

void PassMakeFolderIfMissing(FileSystem& fs, const std::string& folder) {
  if (!fs.FolderExists(folder)) fs.MkDir(folder);
}

// Compares existence and length only, not content: enough to notice a copy that was cut short.
bool PassSameLength(const FileSystem& fs, const std::string& a, const std::string& b) {
  return fs.FileExists(a) && fs.FileExists(b) && fs.FileLen(a) == fs.FileLen(b);
}

// The note key with the dot before its print extension: "D4AB.txt" ->
// "D4AB."; a name without a three-letter extension stands for itself.
std::string NoteVersionsPattern(const std::string& name) {
  if (name.size() >= 4 && name[name.size() - 4] == '.') return name.substr(0, name.size() - 3) + "???";
  return name;
}

// The pattern also matches the note just copied, so that name is skipped. A version that cannot be
// deleted is logged and does not undo the hand-over.
void RemoveOtherNoteVersions(ProgramState& s, const std::string& folder, const std::string& name) {
  for (const std::string& other : s.fs.List(folder + NoteVersionsPattern(name))) {
    if (NamesEqual(other, name)) continue;
    try {
      s.fs.Kill(folder + other);
    } catch (const FileError& e) {
      WriteMasterLog(s, "PassNotes could not delete the older note " + folder + other + ": " + e.what());
    }
  }
}

void PassRemoveFolderIfEmpty(FileSystem& fs, const std::string& folder) {
  try {
    if (fs.List(WithBackslash(folder)).empty() && fs.List(WithBackslash(folder), ListKind::Folders).empty()) {
      fs.RmDir(folder);
    }
  } catch (const FileError&) {
    // A folder that stays does no harm; its notes are where they were.
  }
}

void PassKeepLocal(ProgramState& s, HandOver& result, const std::string& file, const std::string& why) {
  result.kept.push_back(file);
  WriteMasterLog(s, "PassNotes kept the local note " + file + ": " + why);
}

// The order protects the note: copy, compare, remove the other shared versions, and only then
// delete the local file. A failure in the first two steps keeps the local note and leaves the
// other versions alone. Once the copy is whole the note counts as moved, even if the local file
// cannot be deleted.
void PassOneNote(ProgramState& s, HandOver& result, const std::string& local, const std::string& sharedFolder,
                 const std::string& name) {
  const std::string shared = sharedFolder + name;
  try {
    CopyWhole(s.fs, local, shared);
  } catch (const FileError& e) {
    PassKeepLocal(s, result, local, e.what());
    return;
  }
  if (!PassSameLength(s.fs, local, shared)) {
    PassKeepLocal(s, result, local, "its shared copy is not whole");
    return;
  }
  RemoveOtherNoteVersions(s, sharedFolder, name);
  ++result.moved;
  try {
    s.fs.Kill(local);
  } catch (const FileError& e) {
    WriteMasterLog(s, "PassNotes could not delete the local note " + local + " after sharing it: " + e.what());
  }
}

}  // namespace

HandOver PassNotes(ProgramState& s) {
  HandOver result;
  const std::string localRoot = "Notes" + YearFolderName(s);
  // Either folder is reason enough to go on, since synchComments below still has to run when only
  // NetNotes exists. With neither, the shared folder is not touched.
  if (!s.fs.FolderExists(localRoot) && !s.fs.FolderExists("NetNotes")) return result;
  const std::string sharedRoot = NotesRoot(s);
  try {
    PassMakeFolderIfMissing(s.fs, sharedRoot);
  } catch (const FileError& e) {
    WriteMasterLog(s, std::string("PassNotes could not make the shared notes folder: ") + e.what());
    return result;
  }
  for (const std::string& id : s.fs.List(localRoot + "\\", ListKind::Folders)) {
    if (id.find('.') != std::string::npos) continue;
    const std::string localFolder = localRoot + "\\" + id + "\\";
    const std::string sharedFolder = sharedRoot + id + "\\";
    const std::vector<std::string> names = s.fs.List(localFolder);
    try {
      PassMakeFolderIfMissing(s.fs, sharedFolder);
    } catch (const FileError& e) {
      // With no shared folder to go to, each note of this id is reported as kept, and the next id
      // is tried.
      for (const std::string& name : names) PassKeepLocal(s, result, localFolder + name, e.what());
      continue;
    }
    for (const std::string& name : names) PassOneNote(s, result, localFolder + name, sharedFolder, name);
    PassRemoveFolderIfEmpty(s.fs, localFolder);
  }
  RunStep(s, s.ports.sharing.synchComments);
  // Tested last, when the id folders are gone. A note that was kept leaves its folder in place,
  // and so the root too.
  if (s.fs.FolderExists(localRoot)) PassRemoveFolderIfEmpty(s.fs, localRoot);
  return result;
}

// The newer lines come first in their own order, then the older ones not found among them. Newer
// {a, b} and older {b, c} give {a, b, c}. Lines must match exactly, letter case included.
std::vector<std::string> MergedTnLLines(const std::vector<std::string>& newer,
                                        const std::vector<std::string>& older) {
  std::vector<std::string> merged = newer;
  const std::set<std::string> held(newer.begin(), newer.end());
  for (const std::string& line : older) {
    if (!held.contains(line)) merged.push_back(line);
  }
  return merged;
}

HandOver PassTnL(ProgramState& s) {
  HandOver result;
  const std::string folder = "TnL" + YearFolderName(s) + "\\";
  if (!s.fs.FolderExists(folder)) return result;
  const std::string shared = s.core.sharing.SharedFolder() + folder;
  try {
    PassMakeFolderIfMissing(s.fs, shared);
  } catch (const FileError& e) {
    WriteMasterLog(s, std::string("PassTnL could not make the shared folder: ") + e.what());
    return result;
  }
  for (const std::string& name : s.fs.List(folder)) {
    const std::string local = folder + name;
    const std::string target = shared + name;
    try {
      const bool merge = s.fs.FileExists(target) && WildcardMatch("*.txt", name);
      if (merge) {
        // The local lines count as the newer ones. As the local file stays, a later run meets its
        // own lines in the shared file, and the merge keeps them from being added twice.
        ReplaceLines(s.fs, target, MergedTnLLines(ReadLines(s.fs, local), ReadBoundedLines(s.fs, target, kOutsideTextLimit)));
      } else {
        CopyWhole(s.fs, local, target);
      }
      ++result.moved;
    } catch (const FileError& e) {
      result.kept.push_back(local);
      WriteMasterLog(s, "PassTnL could not share " + local + ": " + e.what());
    }
  }
  return result;
}

}  // namespace kvt
