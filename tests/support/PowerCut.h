#pragma once
// A file system that keeps what a disk keeps after a power cut: below a
// folder, what was synced (fsync, fdatasync, a folder's sync) and, of what
// was written since, any part a seed chooses. Built over the real disk: it
// takes the folder as it stands for synced, is told of each sync
// platform/fs makes (sync_watch) and, at the cut, writes the folder back
// to one state a disk may be found in:
// - each 512-byte sector written since its file's last sync holds its old
//   or its new bytes, each chosen alone (any subset of the unsynced writes
//   survives, and a write is torn at a sector boundary); a file's length
//   is its synced one, its present one or a sector boundary between, and
//   what it never held reads as zero bytes;
// - each folder's names (files and folders) are as at its last sync or as
//   now, whole (a rename is one step of the disk's metadata journal); a
//   folder made since its parent's last sync is lost, whatever it holds;
// - seed 0 keeps only what was synced.
// A folder removed since its parent's sync is not made again. Needs a
// file system that keeps a birth time (statx).

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/FaultPoints.h"
#include "platform/fs/SyncWatch.h"

namespace kvt::test {

class PowerCut : public sync_watch::Watcher {
 public:
  explicit PowerCut(std::filesystem::path root, std::uint64_t seed = 0) : root_(std::move(root)), seed_(seed) {
    const Tree now = Look();
    for (const auto& [folder, names] : now.folders) folders_[folder] = names;
    for (const auto& [key, path] : now.files) bytes_[key] = ReadWhole(path);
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
    bytes_[KeyOf(info)] = ReadWhole("/proc/self/fd/" + std::to_string(fd));
  }

  void FolderSynced(const std::filesystem::path& folder) override {
    const std::filesystem::path at = std::filesystem::weakly_canonical(folder);
    if (!Below(at)) return;
    folders_[at] = NamesOf(at);
  }

  // The power goes: the folder is written back to what the seed keeps.
  // Called in the process that was writing, which then ends; the files it
  // held open are written over by new ones.
  void Cut() {
    sync_watch::Watch(nullptr);
    std::mt19937_64 coins(seed_);
    const auto coin = [&] { return seed_ != 0 && (coins() & 1) != 0; };
    const Tree now = Look();
    std::map<Key, std::string> kept;  // each inode's bytes, chosen once
    const auto keptBytes = [&](const Key& key) -> const std::string& {
      auto at = kept.find(key);
      if (at != kept.end()) return at->second;
      const auto synced = bytes_.find(key);
      const std::string old = synced == bytes_.end() ? std::string() : synced->second;
      const auto present = now.files.find(key);
      std::string bytes = present == now.files.end() || seed_ == 0 ? old : Mixed(old, ReadWhole(present->second), coins);
      return kept.emplace(key, std::move(bytes)).first->second;
    };
    // From the root down: a folder stands where its parent's kept names
    // hold it.
    std::vector<std::filesystem::path> folders{std::filesystem::weakly_canonical(root_)};
    while (!folders.empty()) {
      const std::filesystem::path folder = folders.back();
      folders.pop_back();
      const auto present = now.folders.find(folder);
      if (present == now.folders.end()) continue;  // removed since: not made again
      const auto synced = folders_.find(folder);
      const Names old = synced == folders_.end() ? Names{} : synced->second;
      const Names& names = old == present->second || !coin() ? old : present->second;
      // Read every kept file before any file of the folder is rewritten.
      std::map<std::string, std::string> files;
      for (const auto& [name, key] : names.files) files[name] = keptBytes(key);
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink() || entry.is_regular_file()) {
          std::filesystem::remove(entry.path());
        } else if (entry.is_directory() && !names.folders.contains(name)) {
          std::filesystem::remove_all(entry.path());
        }
      }
      for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
      for (const std::string& name : names.folders) {
        if (std::filesystem::is_directory(folder / name)) folders.push_back(folder / name);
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
  struct Names {
    std::map<std::string, Key> files;
    std::set<std::string> folders;
    bool operator==(const Names&) const = default;
  };
  // The folders below the root with their names, and where each file is.
  struct Tree {
    std::map<std::filesystem::path, Names> folders;
    std::map<Key, std::filesystem::path> files;
  };

  static constexpr std::size_t kSector = 512;

  // The bytes a disk may hold of a file synced as old and written since to
  // now: the length old's, now's or a sector boundary between, each
  // sector that differs old's or now's.
  static std::string Mixed(const std::string& old, const std::string& now, std::mt19937_64& coins) {
    if (old == now) return old;
    const std::size_t shorter = std::min(old.size(), now.size()), longer = std::max(old.size(), now.size());
    std::size_t length = (coins() & 1) != 0 ? now.size() : old.size();
    if (longer - shorter > kSector && (coins() & 3) == 0) {
      const std::size_t boundaries = (longer - shorter) / kSector;
      length = (shorter / kSector + 1 + coins() % boundaries) * kSector;
      length = std::clamp(length, shorter, longer);
    }
    std::string bytes(length, '\0');
    for (std::size_t at = 0; at < length; at += kSector) {
      const std::string& from = (coins() & 1) != 0 ? now : old;
      const std::size_t end = std::min({at + kSector, length, from.size()});
      if (at < end) bytes.replace(at, end - at, from, at, end - at);
    }
    return bytes;
  }

  static Names NamesOf(const std::filesystem::path& folder) {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      struct statx info {};
      if (::statx(AT_FDCWD, entry.path().c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        continue;
      if (S_ISREG(info.stx_mode)) names.files[entry.path().filename().string()] = KeyOf(info);
      if (S_ISDIR(info.stx_mode)) names.folders.insert(entry.path().filename().string());
    }
    return names;
  }

  Tree Look() const {
    Tree tree;
    std::vector<std::filesystem::path> folders{std::filesystem::weakly_canonical(root_)};
    while (!folders.empty()) {
      const std::filesystem::path folder = folders.back();
      folders.pop_back();
      Names& names = tree.folders[folder] = NamesOf(folder);
      for (const auto& [name, key] : names.files) tree.files.emplace(key, folder / name);
      for (const std::string& name : names.folders) folders.push_back(folder / name);
    }
    return tree;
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
  std::uint64_t seed_;
  std::map<std::filesystem::path, Names> folders_;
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
      // Not ended at the point: the exit code says so.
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

// The seeds a power-cut sweep tries at each point: 0 (only what was
// synced) and a few that keep a random part of the rest, a different few
// at each point so a sweep covers many.
inline std::vector<std::uint64_t> PowerCutSeeds(std::uint64_t n, std::uint64_t random = 2) {
  std::vector<std::uint64_t> seeds{0};
  for (std::uint64_t k = 1; k <= random; ++k) seeds.push_back(n * 1000003u + k);
  return seeds;
}

}  // namespace kvt::test
