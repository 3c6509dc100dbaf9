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

enum class BackUpFailure { DiskFull, Access, PathNotFound, Other };
BackUpFailure BackUpFailureOf(const FileError& e);

}  // namespace kvt
