#pragma once
// The read-only mark of a file, as the owner's write bit. Only regular
// files are looked at and changed: a link is never followed, and a file
// of another user is left as it is.

#include <string>
#include <vector>

#include "platform/fs/FileSystem.h"

namespace kvt {

// The names of the folder's regular files whose owner may not write them.
std::vector<std::string> ReadOnlyFiles(const FileSystem& fs, const std::string& folder);

// Gives the owner the write bit again on a regular file this user owns;
// false when it is not one, or the change was refused.
bool LetOwnerWrite(const FileSystem& fs, const std::string& path);

}  // namespace kvt
