#pragma once
// Whether a folder's listings may lag behind another station's changes:
// a network client (SMB, NFS, a share through FUSE) caches names for a
// second or so, a local disk never. Any file system not known to be local
// is taken to lag, as is a folder that cannot be looked at.

#include <filesystem>
#include <string>

namespace kvt {

class FileSystem;

bool ListingMayLag(const FileSystem& fs, const std::string& folder);
// The native folder lies on a file system known as a local disk.
bool OnLocalDisk(const std::filesystem::path& folder);

}  // namespace kvt
