/*
 * Passes each sync report to the one Watcher registered, held as a plain pointer and not deleted
 * here, or drops it when none is.
 */
#include "platform/fs/SyncWatch.h"

namespace kvt::sync_watch {
namespace {
Watcher* watching = nullptr;
}  // namespace

void Watch(Watcher* watcher) { watching = watcher; }

void FileSynced(int fd) {
  if (watching) watching->FileSynced(fd);
}

void FilesSyncedTogether(const std::vector<int>& fds) {
  if (watching) watching->FilesSyncedTogether(fds);
}

void FolderSynced(const std::filesystem::path& folder) {
  if (watching) watching->FolderSynced(folder);
}

}  // namespace kvt::sync_watch
