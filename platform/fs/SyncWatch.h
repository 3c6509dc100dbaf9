#pragma once
// Test-only: told of every sync this folder made once it succeeded, so a
// test can keep what a power cut would leave of the disk: the bytes of a
// file as at its last sync, the names of a folder as at its last sync
// (tests/support/PowerCut.h). Unset, a sync tells no one.

#include <filesystem>
#include <vector>

namespace kvt::sync_watch {

class Watcher {
 public:
  virtual ~Watcher() = default;
  virtual void FileSynced(int fd) = 0;
  // One sync of the file system that held every one of fds (syncfs).
  virtual void FilesSyncedTogether(const std::vector<int>& fds) {
    for (int fd : fds) FileSynced(fd);
  }
  virtual void FolderSynced(const std::filesystem::path& folder) = 0;
};

// nullptr: none.
void Watch(Watcher* watcher);

void FileSynced(int fd);
void FilesSyncedTogether(const std::vector<int>& fds);
void FolderSynced(const std::filesystem::path& folder);

}  // namespace kvt::sync_watch
