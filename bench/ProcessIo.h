#pragma once
// What a stretch of work asked of the kernel, from /proc/self/io (write
// calls of every kind and the bytes they carried) and platform/fs's syncs
// (SyncWatch): a benchmark reads the counts beside its time, whatever the
// machine's load.

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/fs/SyncWatch.h"

namespace kvt {

struct ProcessIo {
  std::uint64_t writeCalls = 0;  // syscw: write, pwrite64, writev ...
  std::uint64_t bytesWritten = 0;  // wchar
};

inline ProcessIo ProcessIoNow() {
  ProcessIo io;
  std::ifstream in("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (in >> key >> value) {
    if (key == "syscw:") io.writeCalls = value;
    if (key == "wchar:") io.bytesWritten = value;
  }
  return io;
}

// The write calls, bytes and syncs (of files and folders) from its making
// to Taken().
class IoCount : sync_watch::Watcher {
 public:
  IoCount() : start_(ProcessIoNow()) { sync_watch::Watch(this); }
  ~IoCount() override { sync_watch::Watch(nullptr); }
  IoCount(const IoCount&) = delete;
  IoCount& operator=(const IoCount&) = delete;
  struct Taken {
    double writeCalls = 0, bytesWritten = 0, syncs = 0;
  };
  Taken Now() const {
    const ProcessIo now = ProcessIoNow();
    return {static_cast<double>(now.writeCalls - start_.writeCalls),
            static_cast<double>(now.bytesWritten - start_.bytesWritten), static_cast<double>(syncs_)};
  }

 private:
  void FileSynced(int) override { ++syncs_; }
  void FolderSynced(const std::filesystem::path&) override { ++syncs_; }
  ProcessIo start_;
  std::uint64_t syncs_ = 0;
};

}  // namespace kvt
