#pragma once
// A message that names a file in the program's form ("c:\kvt\Exported
// Files\10thGrade.csv") also says where that is on this computer: the
// folder as the desktop's file manager shows it. The program's form stays
// as it was; drive c: means nothing to someone looking for the file.

#include <string>

namespace kvt {

class FileSystem;

// The native folder holding programPath ("/home/clerk/kvt/Exported Files");
// "" when the path names no folder of the drive table (an unknown drive, a
// link on the way) or is already a native path.
std::string NativeFolderOf(const FileSystem& fs, const std::string& programPath);

// What a message adds after a file's program path: a line break and
// "(on this computer in the folder /home/clerk/kvt/Exported Files)"; ""
// where NativeFolderOf has nothing to add.
std::string FolderOnThisComputer(const FileSystem& fs, const std::string& programPath);

}  // namespace kvt
