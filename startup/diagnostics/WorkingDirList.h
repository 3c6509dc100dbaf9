#pragma once
// CollectWorkingDirList: a listing of the data folder in WorkingDir.txt,
// laid out as the command interpreter's "dir" lays out its listing, and the
// trace line "Loop Delay: " with the probe at which the listing was there.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fs/FileSystem.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kWorkingDirFile = "WorkingDir.txt";

struct DirListingEntry {
  std::string name;
  bool folder = false;
  std::uintmax_t bytes = 0;
  FileTime time;
};

// "1234567" -> "1,234,567".
std::string GroupedNumber(std::uintmax_t value);

// The listing of a folder (program form) holding these entries, folders
// first as given, then files.
std::vector<std::string> DirListingLines(const std::string& folder, const std::vector<DirListingEntry>& entries);

// The current folder's entries, folders then files, each in name order.
std::vector<DirListingEntry> CurrentFolderEntries(ProgramState& s);

void CollectWorkingDirList(ProgramState& s);

}  // namespace kvt
