/*
 * Remembers, for the whole process, which native folder a root and its path parts led to. Callers
 * enter a result with KeepResolvedFolder and look it up by the same root and parts. ResolvedFolder
 * checks the disk before answering, while KeptResolvedFolder returns what is stored unchecked. One
 * mutex guards the table and the walk count, and forgetting folders leaves the count alone.
 */
#include "platform/fs/ResolvedFolders.h"

#include <sys/stat.h>

#include <mutex>
#include <unordered_map>

namespace kvt {
namespace fs = std::filesystem;
namespace {

// Folds ASCII letters only; other bytes, UTF-8 sequences among them, must match exactly.
char FoldedForFolders(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameAnyCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedForFolders(a[i]) != FoldedForFolders(b[i])) return false;
  }
  return true;
}

// Letter case is kept, so two spellings of one folder are two entries.
std::string KeyOf(const fs::path& root, std::span<const std::string> parts) {
  std::string key = root.native();
  for (const std::string& part : parts) {
    key += '/';
    key += part;
  }
  return key;
}

// Whether native lies at or below folder/name, name in any letter case.
bool AtOrBelow(const std::string& native, const std::string& folder, std::string_view name) {
  // With folder "/d" and name "Lists", native "/d/lists/x" has its slash at 2, so start is 3, end
  // is 8 and "lists" matches. "/data/x" fails at the slash test.
  std::size_t start = folder.size();
  if (native.compare(0, folder.size(), folder) != 0) return false;
  // A folder such as "/" already ends in the separator, so none is looked for after it.
  if (folder.empty() || folder.back() != '/') {
    if (native.size() <= start || native[start] != '/') return false;
    ++start;
  }
  const std::size_t end = native.find('/', start);
  return SameNameAnyCase(std::string_view(native).substr(start, end == std::string::npos ? end : end - start), name);
}

class Resolved {
 public:
  std::optional<fs::path> Find(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto it = folders_.find(key);
    if (it == folders_.end()) return std::nullopt;
    struct stat info {};
    // A path that is gone or no longer a directory loses its entry, so the caller gets nullopt,
    // not a stale folder.
    if (::stat(it->second.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      folders_.erase(it);
      return std::nullopt;
    }
    return it->second;
  }
  std::optional<fs::path> Peek(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto it = folders_.find(key);
    if (it == folders_.end()) return std::nullopt;
    return it->second;
  }
  void Keep(std::string key, const fs::path& native) {
    std::lock_guard lock(mutex_);
    folders_.insert_or_assign(std::move(key), native);
  }
  void ForgetAt(const fs::path& entry) {
    std::lock_guard lock(mutex_);
    if (folders_.empty()) return;
    const std::string folder = entry.parent_path().native();
    const std::string name = entry.filename().native();
    // Compares the stored native paths, not the keys, so each spelling that led there is dropped,
    // along with folders further down.
    std::erase_if(folders_, [&](const auto& kept) { return AtOrBelow(kept.second.native(), folder, name); });
  }
  void Forget() {
    std::lock_guard lock(mutex_);
    folders_.clear();
  }
  std::size_t Walks() {
    std::lock_guard lock(mutex_);
    return walks_;
  }
  void CountWalk() {
    std::lock_guard lock(mutex_);
    ++walks_;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, fs::path> folders_;
  std::size_t walks_ = 0;
};

Resolved& TheResolvedFolders() {
  static Resolved resolved;
  return resolved;
}

}  // namespace

std::optional<fs::path> ResolvedFolder(const fs::path& root, std::span<const std::string> parts) {
  return TheResolvedFolders().Find(KeyOf(root, parts));
}

std::optional<fs::path> KeptResolvedFolder(const fs::path& root, std::span<const std::string> parts) {
  return TheResolvedFolders().Peek(KeyOf(root, parts));
}

void KeepResolvedFolder(const fs::path& root, std::span<const std::string> parts, const fs::path& native) {
  TheResolvedFolders().Keep(KeyOf(root, parts), native);
}

void ForgetResolvedFoldersAt(const fs::path& entry) { TheResolvedFolders().ForgetAt(entry); }

void ForgetResolvedFolders() { TheResolvedFolders().Forget(); }

std::size_t FolderPathWalks() { return TheResolvedFolders().Walks(); }

void CountFolderPathWalk() { TheResolvedFolders().CountWalk(); }

}  // namespace kvt
