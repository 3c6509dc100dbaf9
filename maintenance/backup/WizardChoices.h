#pragma once
// What the wizard's choices need besides the job: the options whose
// folders are missing, a new back-up folder, the conflict with the data
// folder, how a failed back-up line is met, and the wizard's texts.

#include <optional>
#include <string>
#include <vector>

#include "maintenance/backup/JobWriters.h"
#include "platform/fs/FileError.h"

namespace kvt {

class FileSystem;

inline constexpr const char* kIncompleteArchiveQuestion =
    "Last year's achive is inclomplete. Would you like to proceed without out it?";
inline constexpr const char* kDiskFullMessage =
    "Your disk is full. Please delete other files to make room or insert another disk and then click Retry";
inline constexpr const char* kPathNotFoundMessage =
    "The back-up folder cannot be found; nothing was backed up. Choose the folder again.\n\n";
inline constexpr const char* kRestoreNotMadeMessage =
    "The data was not restored: every data file stays as it was.";
inline constexpr const char* kRestorePartlyMadeMessage =
    "The restore stopped before every file was put back: some files are restored, the others stay as they were. "
    "Restore the set again.";

enum class WizardOption { Notes, Archive, Photos };
// The options whose folders the current (data) folder lacks: this year's
// notes, last year's folder beside it, the photos.
std::vector<WizardOption> MissingOptions(const FileSystem& fs, const YearNames& years);

struct NewFolderOutcome {
  std::string path;  // the folder to open
  bool refused = false, existed = false;
  std::optional<FileError> error;
};
// The name typed becomes one folder inside parent, never a path of its own.
NewFolderOutcome MakeNewFolder(FileSystem& fs, const std::string& parent, const std::string& name);

// Whether two program paths name the same folder.
bool SameFolder(const FileSystem& fs, const std::string& a, const std::string& b);

// Where a first back-up is proposed: removable media where the installation
// names drive a:, else the user's documents (c:\Documents), else c:\ -- never
// the data folder the back-up is meant to outlive.
std::string ProposedBackUpFolder(const FileSystem& fs);

// Whether folder lies inside (or is) the folder named by parent.
bool InsideFolder(const FileSystem& fs, const std::string& folder, const std::string& parent);
std::string InsideDataFolderWarning(const std::string& folder, const std::string& dataFolder);

// The files of the data folder a restore can replace are first copied into
// this folder inside it, so a wrong restore can be undone by restoring
// from there; each restore keeps the state it replaced.
inline constexpr const char* kBeforeRestoreFolder = "Before Restore";
// The copy of the data folder's files (each whole or not at all); the
// program path of the folder that holds them.
std::string KeepDataBeforeRestore(FileSystem& fs, const std::string& dataFolder);

// The question before a restore, naming the set, when its student file was
// written and what it replaces. No is the default answer.
std::string RestoreQuestion(const std::string& setFolder, const std::string& setWritten,
                            const std::string& dataFolder);
// "12/17/2026 2:05 PM" style text of when the set's student file was
// written; "an unknown date" when the set has none.
std::string SetWrittenText(const FileSystem& fs, const std::string& setFolder);

enum class BackUpFailure { DiskFull, Access, PathNotFound, Other };
BackUpFailure BackUpFailureOf(const FileError& e);

}  // namespace kvt
