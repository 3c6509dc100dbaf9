/*
 * Creates a missing folder, then syncs its parent so the new name lasts; a folder already there
 * returns early, without a sync.
 */
#include "core/records/FolderOnDisk.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/NativeIo.h"
#include "platform/fs/TextFile.h"

namespace kvt {

void MakeFolderOnDisk(FileSystem& fs, const std::string& path) {
  if (fs.FolderExists(path)) return;
  MakeFolderUnlessThere(fs, path);
  if (const std::error_code ec = native_io::SyncFolder(fs.ForWriting(path).parent_path()))
    throw fs.ErrorFor(path, ec, FileOp::Write);
}

}  // namespace kvt
