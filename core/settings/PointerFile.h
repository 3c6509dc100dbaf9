#pragma once
// KVTpath.txt of the program folder names the data folder on its line 1,
// or holds "Redirect" on line 1 and the file that names it on line 2. Read
// the same way by every program of the installation.

#include <string>

namespace kvt {

class FileSystem;

inline constexpr const char* kPointerFileName = "KVTpath.txt";

struct PointerFile {
  std::string holder;      // KVTpath.txt itself, or the redirect target
  std::string dataFolder;  // its line 1
  bool created = false;    // KVTpath.txt was missing and is new
};

// The pointer at path, redirect followed; FileError when it, or the file
// it redirects to, cannot be read. Nothing is made here.
PointerFile ReadExistingPointerFile(FileSystem& fs, const std::string& path);

// The pointer at path names folder on line 1 of KVTpath.txt, or of the
// file it redirects to (whose other lines stay), through the crash-safe
// rewrite.
void RewriteDataPointer(FileSystem& fs, const std::string& path, const std::string& folder);

}  // namespace kvt
