/*
 * Tells local disks from file systems whose listings may lag by comparing the type statfs reports
 * with a short list of magic numbers.
 */
#include "platform/fs/ListingLag.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include "platform/fs/FileSystem.h"

namespace kvt {

bool OnLocalDisk(const std::filesystem::path& folder) {
  struct statfs info {};
  if (::statfs(folder.c_str(), &info) != 0) return false;
  switch (static_cast<unsigned long>(info.f_type)) {
    // ext2 and ext3 share this magic number, so they count as local too.
    case EXT4_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC: return true;
    default: return false;
  }
}

bool ListingMayLag(const FileSystem& fs, const std::string& folder) { return !OnLocalDisk(fs.ForWriting(folder)); }

}  // namespace kvt
