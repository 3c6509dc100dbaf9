#pragma once
// Files as the program expects them: Windows paths mapped through a drive
// table, names resolved without regard to case, a current folder per drive
// kept here (not in the process), and the original rename/copy/delete rules.
//
// Every path argument is a program path: "c:\kvt\kvt21\site.dat",
// "..\kvt20", "site.dat", "\kvt" (root of the current drive), "c:site.dat"
// (current folder of c:), or a native absolute path ("/home/x/kvt").
// Both "\" and "/" separate components, except that a leading "/" always
// means a native path. ".." stops at the root of a drive. UNC paths
// ("\\server\share") have no drive and give 68.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/fs/FileError.h"

namespace kvt {

struct FileTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  auto operator<=>(const FileTime&) const = default;
};

enum class ListKind { Files, Folders };

// One entry of a folder as a listing reads it: plainFile when it is a
// regular file itself, folder when a folder itself (neither for a link).
struct FolderEntry {
  std::string name;
  bool plainFile = false;
  bool folder = false;
};

// An entry of a folder and, for a folder that could be read, its own
// entries (listed); a folder gone since the listing holds nothing.
struct ListedFolderEntry {
  FolderEntry entry;
  bool listed = false;
  std::vector<FolderEntry> entries;
};

// A change in place whose folder the disk did not sync: it stands and the
// program goes on as saved, but a power cut could still take it. path is
// the program path with its folder.
struct UnconfirmedSave {
  std::string path;
  std::error_code error;
};

class FileSystem {
 public:
  // drives maps a letter ('c') to a native folder; letters are taken without
  // regard to case, a relative folder is made absolute once here. The current
  // drive starts as 'c' when the table has it, else the first letter, each
  // drive's current folder at its root. With an empty table only native
  // absolute paths work (everything else gives 68).
  explicit FileSystem(std::map<char, std::filesystem::path> drives);

  // The native path a program path names, resolved case-insensitively
  // against what exists: an exact match first, else the matching entry that
  // sorts first byte-wise. Components that do not exist keep the spelling
  // given. Throws FileError 68 for a drive not in the table, 75 for a path
  // holding a NUL byte, ErrLinkRefused (naming the link) when a component
  // below the drive's root is a symbolic link: nothing in the drives'
  // folders is read or written through a link.
  std::filesystem::path Resolve(const std::string& path) const;

  // Current folder (ChDir / ChDrive / CurDir of the original platform).
  // ChDir sets the folder of the drive the path names without changing the
  // current drive; a native absolute path sets the current drive's folder.
  void ChDir(const std::string& path);       // 76 when the folder is missing
  void ChDrive(char drive);                  // 68 when the drive is unknown
  void ChDrive(const std::string& drive);    // its first letter ("d:\x" -> d)
  char CurrentDrive() const { return currentDrive_; }
  // Program form, e.g. "c:\kvt\kvt21"; the native path when the folder lies
  // outside the drive's root.
  std::string CurDir() const;
  std::string CurDir(char drive) const;      // 68 when the drive is unknown
  std::filesystem::path CurrentNative() const;

  // Existence tests never throw: an unknown drive or bad name is "no".
  // Names are taken literally; a wildcard test is !List(pattern).empty().
  bool FileExists(const std::string& path) const;
  bool FolderExists(const std::string& path) const;
  // A file there as the server has it: asked by opening, since a share's
  // client answers a look from its cache for a second after another station
  // renamed the name away. For a step that removes something on the
  // strength of the answer.
  bool FileFoundByOpening(const std::string& path) const;
  // A symbolic link (dangling or not) in the entry's place or a folder's
  // on the way to it. Links are never followed: every other test says no.
  bool IsLink(const std::string& path) const;
  std::uintmax_t FileLen(const std::string& path) const;      // 53 when missing
  FileTime FileDateTime(const std::string& path) const;       // 53; local time

  // Rename fails with 53 when the source is gone, 58 when the target exists
  // (also under another case); works for folders too. A rename that only
  // changes the letter case of a name is allowed.
  void Rename(const std::string& from, const std::string& to);
  // The same, for a target only this station ever names (its claim of
  // another station's file), found absent just before. Where the file
  // system has no rename that refuses a target (a share through FUSE),
  // Rename links and then removes the old name, and a kill between leaves
  // the file under both; here one plain rename moves it, so a kill leaves
  // it under one name or the other.
  void RenameToOwnName(const std::string& from, const std::string& to);
  // Copy overwrites the target (FileCopy semantics) and keeps the source's
  // modification time and permission bits; 53 when the source is missing,
  // 75 when the target is a folder or the source itself. The copy is
  // written and synced under `to` + ".<this computer>.cpy" and renamed over
  // the target (stepping aside as ReplaceFile does where a share refuses
  // that), so `to` holds its old bytes or the whole copy at every moment,
  // also after a kill or a power cut. A handle open on the old target keeps
  // reading the old file. A failed sync of the folder after the rename is
  // noted (NoteUnconfirmedSave), not thrown: the copy stands.
  void Copy(const std::string& from, const std::string& to);
  // Kill: deletes one file, or every file matching a wildcard in its folder;
  // 53 when nothing matched (folders are never deleted).
  void Kill(const std::string& pathOrPattern);
  // 75 when it already exists; the folder holding it is synced, so a power
  // cut keeps the new folder (a failed sync is a FileError, the folder made).
  void MkDir(const std::string& path);
  void RmDir(const std::string& path);   // 75 when not empty, 76 when missing
  // A program file written whole made runnable by whoever may read it
  // (a file written through ReplaceFile is not); 53 when missing.
  void MakeExecutable(const std::string& path);

  // Names (not paths) in the folder of pattern matching its last component
  // with DOS wildcards (*, ?), in case-insensitive name order. An empty last
  // component ("c:\kvt\") lists everything; a missing folder lists nothing.
  std::vector<std::string> List(const std::string& pattern, ListKind kind = ListKind::Files) const;
  // Every entry of folder with its kind, read from the listing alone (no
  // look-up a name), in the listing's order; a missing folder lists nothing,
  // one that cannot be read (or whose reading fails part-way) is a FileError.
  std::vector<FolderEntry> ListEntries(const std::string& folder) const;
  // The same, and each folder in it listed too, as ListEntries(folder\name)
  // would list it, for a pass that needs them all: one resolving of folder
  // instead of one a folder. A folder in it that cannot be read, or one
  // replaced by a link meanwhile, is left unlisted (no FileError).
  std::vector<ListedFolderEntry> ListEntriesTwoDeep(const std::string& folder) const;

  // Where a new file should be written: the existing spelling when a file of
  // that name exists under another case, else the name as given.
  std::filesystem::path ForWriting(const std::string& path) const;

  // The FileError for a system error met on a program path. A missing entry
  // gives 71 when the drive's root folder is missing (disk not there), 76
  // when the entry's folder is missing, else 53.
  FileError ErrorFor(const std::string& path, const std::error_code& ec, FileOp op = FileOp::Unknown) const;

  const std::map<char, std::filesystem::path>& Drives() const { return drives_; }

  // Kept by the crash-safe writers for whoever tells the user at the end of
  // the action (one note a file until then); taken, they are forgotten.
  void NoteUnconfirmedSave(const std::string& path, const std::error_code& error);
  std::vector<UnconfirmedSave> TakeUnconfirmedSaves();

 private:
  // A program path after the drive table: a native root and the components
  // below it, "." and ".." already applied.
  struct Place {
    char drive = 0;
    std::filesystem::path root;
    std::vector<std::string> parts;
  };
  Place Locate(const std::string& path) const;
  // Resolve, and the look at the last component when the walk took one
  // (look's type none when it did not).
  std::filesystem::path Resolve(const std::string& path, std::filesystem::file_status& look) const;
  void SetCurrent(char drive, const std::filesystem::path& native);
  void Move(const std::string& from, const std::string& to, bool ownTarget);
  bool IsDriveRoot(const std::filesystem::path& root) const;
  const std::filesystem::path& DriveRoot(char drive, const std::string& path) const;

  std::map<char, std::filesystem::path> drives_;
  char currentDrive_;
  std::map<char, std::filesystem::path> currentPerDrive_;  // native folders
  // Each drive's current folder as Locate starts from it, split once.
  std::map<char, Place> currentPlaces_;
  std::vector<UnconfirmedSave> unconfirmed_;
};

// folder / name, spelled as the entry that exists in folder without regard
// to case (exact match first), else as given.
std::filesystem::path ResolveEntry(const std::filesystem::path& folder, const std::string& name);

// Last component of a program path: "c:\kvt2021\kvt21\" -> "kvt21".
std::string LastPathComponent(const std::string& path);

// DOS wildcard match without regard to case ("*.req", "maindata.*.kvt21").
// "*" matches any run (dots too), "?" exactly one character, and a pattern
// ending in ".*" also matches the name without that extension ("name.*"
// matches "name").
bool WildcardMatch(const std::string& pattern, const std::string& name);
bool HasWildcard(const std::string& name);

// Case-insensitive byte comparison of names (ASCII letters only fold).
bool NamesEqual(const std::string& a, const std::string& b);
bool NameLess(const std::string& a, const std::string& b);

}  // namespace kvt
