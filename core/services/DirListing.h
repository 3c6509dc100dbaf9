#pragma once
// A folder's listing laid out as the command interpreter's "dir" lays it
// out, made in-process (WorkingDir.txt of the diagnostics, the shared
// folder's SharedFolderDir.txt): no command is ever run for it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fs/FileSystem.h"

namespace kvt {

struct ProgramState;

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

// The folder's entries (folder with its trailing "\", "" for the current
// one), folders then files, each in name order.
std::vector<DirListingEntry> FolderEntries(ProgramState& s, const std::string& folder);

}  // namespace kvt
