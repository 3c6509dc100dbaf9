#pragma once
// Every file sync platform/fs makes while one of these lives (a folder's
// sync passes FileSynced too): what a step costs the disk, or that a step
// which changed nothing wrote nothing.

#include <cstddef>
#include <filesystem>

#include "platform/fs/SyncWatch.h"

namespace kvt::test {

struct FileSyncs : sync_watch::Watcher {
  std::size_t count = 0;
  FileSyncs() { sync_watch::Watch(this); }
  ~FileSyncs() override { sync_watch::Watch(nullptr); }
  FileSyncs(const FileSyncs&) = delete;
  FileSyncs& operator=(const FileSyncs&) = delete;
  void FileSynced(int) override { ++count; }
  void FolderSynced(const std::filesystem::path&) override {}
};

}  // namespace kvt::test
