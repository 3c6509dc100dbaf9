#pragma once
// Every sync platform/fs makes while one of these lives: a file's, a
// folder's (which passes FileSynced too), a syncfs of many files once.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/fs/SyncWatch.h"

namespace kvt::bench {

struct SyncCount : sync_watch::Watcher {
  std::size_t syncs = 0;
  SyncCount() { sync_watch::Watch(this); }
  ~SyncCount() override { sync_watch::Watch(nullptr); }
  SyncCount(const SyncCount&) = delete;
  SyncCount& operator=(const SyncCount&) = delete;
  void FileSynced(int) override { ++syncs; }
  void FilesSyncedTogether(const std::vector<int>&) override { ++syncs; }
  void FolderSynced(const std::filesystem::path&) override {}
};

}  // namespace kvt::bench
