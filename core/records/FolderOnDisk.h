#pragma once
// A folder made is on the disk before anything in it is: a power cut
// loses a new folder whose parent was not synced, and every file in it
// with it, synced or not.

#include <string>

namespace kvt {

class FileSystem;

// Makes path where no folder stands and syncs the folder holding it.
// FileError when it cannot be made or its parent cannot be synced.
void MakeFolderOnDisk(FileSystem& fs, const std::string& path);

}  // namespace kvt
