#pragma once
// A file system that keeps only what was synced, for a power cut: below a
// folder, each file's bytes as at its last sync (fsync, fdatasync) and each
// folder's names as at its last sync, the rest dropped. Built over the
// real disk: it takes the folder as it stands for synced, is told of each
// sync platform/fs makes (sync_watch) and, at the cut, writes the folder
// back to what it kept. A file made and never synced comes back empty
// where its folder's names were synced, and not at all where they were
// not; a file written in place and never synced comes back as it was.
// Folders themselves are neither made nor removed by the cut. Needs a file
// system that keeps a birth time (statx).

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/fs/FaultPoints.h"
#include "platform/fs/SyncWatch.h"

namespace kvt::test {

class PowerCut : public sync_watch::Watcher {
 public:
  explicit PowerCut(std::filesystem::path root) : root_(std::move(root)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      if (entry.is_directory() && !entry.is_symlink()) FolderSynced(entry.path());
    }
    FolderSynced(root_);
    for (auto& [folder, names] : names_) {
      for (auto& [name, key] : names) bytes_[key] = ReadWhole(folder / name);
    }
    sync_watch::Watch(this);
  }
  ~PowerCut() override { sync_watch::Watch(nullptr); }
  PowerCut(const PowerCut&) = delete;
  PowerCut& operator=(const PowerCut&) = delete;

  void FileSynced(int fd) override {
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0 || !S_ISREG(info.stx_mode)) return;
    // Read through a handle of its own: a file written whole is open for
    // writing only.
    std::string bytes = ReadWhole("/proc/self/fd/" + std::to_string(fd));
    bytes_[KeyOf(info)] = std::move(bytes);
  }

  void FolderSynced(const std::filesystem::path& folder) override {
    const std::filesystem::path at = std::filesystem::weakly_canonical(folder);
    if (!Below(at)) return;
    std::map<std::string, Key>& names = names_[at];
    names.clear();
    for (const auto& entry : std::filesystem::directory_iterator(at)) {
      struct statx info {};
      if (::statx(AT_FDCWD, entry.path().c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) != 0 ||
          !S_ISREG(info.stx_mode))
        continue;
      names[entry.path().filename().string()] = KeyOf(info);
    }
  }

  // The power goes: every folder kept holds its synced names, each with
  // its synced bytes. Called in the process that was writing, which then
  // ends; the files it held open are written over by new ones.
  void Cut() {
    sync_watch::Watch(nullptr);
    for (const auto& [folder, names] : names_) {
      std::error_code ec;
      if (!std::filesystem::is_directory(folder, ec)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() || entry.is_symlink()) std::filesystem::remove(entry.path());
      }
      for (const auto& [name, key] : names) {
        const auto kept = bytes_.find(key);
        std::ofstream(folder / name, std::ios::binary) << (kept == bytes_.end() ? std::string() : kept->second);
      }
    }
  }

 private:
  // An inode freed and given to a new file keeps its number: the birth
  // time tells the two apart, as a real disk's metadata journal does (an
  // unlink not on the disk leaves the inode taken).
  struct Key {
    std::uint64_t dev, ino;
    std::int64_t bornSec;
    std::uint32_t bornNsec;
    auto operator<=>(const Key&) const = default;
  };
  static Key KeyOf(const struct statx& info) {
    return Key{(std::uint64_t{info.stx_dev_major} << 32) | info.stx_dev_minor, info.stx_ino, info.stx_btime.tv_sec,
               info.stx_btime.tv_nsec};
  }

  bool Below(const std::filesystem::path& folder) const {
    const std::string root = std::filesystem::weakly_canonical(root_).string();
    const std::string f = folder.string();
    return f.compare(0, root.size(), root) == 0 && (f.size() == root.size() || f[root.size()] == '/');
  }

  static std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root_;
  std::map<std::filesystem::path, std::map<std::string, Key>> names_;
  std::map<Key, std::string> bytes_;
};

// In a child process: the power cut just before fault point n acts (the
// write, sync, rename or removal n), or, when call finishes first, just
// after it returned. True when point n was reached. The layer is made in
// this process beforehand; the call's exceptions count as finishing.
inline bool PowerCutAt(PowerCut& layer, std::uint64_t n, const std::function<void()>& call) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    fault_points::ArmCall(n, [&layer] {
      layer.Cut();
      ::_exit(fault_points::kEndedAtFaultPoint);
    });
    try {
      call();
    } catch (...) {
    }
    layer.Cut();
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) throw std::runtime_error("child crashed");
  if (WEXITSTATUS(status) == fault_points::kEndedAtFaultPoint) return true;
  if (WEXITSTATUS(status) == 0) return false;
  throw std::runtime_error("child failed");
}

}  // namespace kvt::test
