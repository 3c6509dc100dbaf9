#include "platform/fs/FolderListings.h"

#include <sys/stat.h>
#include <time.h>

#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/fs/FileSystem.h"
#include "platform/fs/ResolvedFolders.h"

namespace kvt {
namespace fs = std::filesystem;
namespace {

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// What changes when an entry of the folder comes, goes or is renamed, or
// the folder itself is replaced.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{}, changed{};
  bool operator==(const Stamp& o) const {
    return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::optional<Stamp> StampOf(const fs::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return Stamp{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
}

// A folder changed so lately that a change by someone else could still
// fall in the same tick of the file system's clock, leaving its stamp as
// it is: its listing is read again at its next use. Two seconds cover the
// coarsest clock of a share.
bool Recent(const timespec& when) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return when.tv_sec >= now.tv_sec - 2;
}

struct Listing {
  Stamp stamp;
  bool racy = false;
  std::unordered_map<std::string, std::set<std::string>> byFoldedName;  // spellings, byte order
};

class Listings {
 public:
  std::optional<std::string> Match(const fs::path& folder, const std::string& name) {
    std::lock_guard lock(mutex_);
    const Listing* listing = Current(folder);
    if (!listing) return std::nullopt;
    const auto found = listing->byFoldedName.find(Folded(name));
    if (found == listing->byFoldedName.end() || found->second.empty()) return std::nullopt;
    return *found->second.begin();
  }

  std::size_t Reads() {
    std::lock_guard lock(mutex_);
    return reads_;
  }

  void Forget() {
    std::lock_guard lock(mutex_);
    folders_.clear();
  }

  // Whether the folder's listing is kept and current; a stale one goes.
  bool Keeps(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    const auto it = folders_.find(folder);
    if (it == folders_.end()) return false;
    const std::optional<Stamp> now = StampOf(folder);
    if (now && *now == it->second.stamp) return true;
    folders_.erase(it);
    return false;
  }

  void Settle(const fs::path& entry) {
    std::lock_guard lock(mutex_);
    const fs::path folder = entry.parent_path();
    const auto it = folders_.find(folder);
    if (it == folders_.end()) return;
    const std::optional<Stamp> now = StampOf(folder);
    if (!now) {
      folders_.erase(it);
      return;
    }
    const std::string name = entry.filename().string();
    std::set<std::string>& spellings = it->second.byFoldedName[Folded(name)];
    std::error_code ec;
    if (fs::exists(fs::symlink_status(entry, ec))) {
      spellings.insert(name);
    } else {
      spellings.erase(name);
    }
    // This program's own change: the listing is exactly what it knows.
    it->second.stamp = *now;
    it->second.racy = false;
  }

 private:
  // The listing of folder as it is now: read again when the folder changed.
  const Listing* Current(const fs::path& folder) {
    const std::optional<Stamp> before = StampOf(folder);
    if (!before) {
      folders_.erase(folder);
      return nullptr;
    }
    auto it = folders_.find(folder);
    if (it != folders_.end() && it->second.stamp == *before && !it->second.racy) return &it->second;
    // Stamped before it is read: a change meanwhile reads it once more.
    Listing listing;
    listing.stamp = *before;
    listing.racy = Recent(before->modified);
    ++reads_;
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
      std::string spelled = entry->path().filename().string();
      listing.byFoldedName[Folded(spelled)].insert(std::move(spelled));
    }
    if (ec) {
      folders_.erase(folder);
      return nullptr;
    }
    return &(folders_[folder] = std::move(listing));
  }

  std::mutex mutex_;
  std::map<fs::path, Listing> folders_;
  std::size_t reads_ = 0;
};

Listings& TheListings() {
  static Listings listings;
  return listings;
}

}  // namespace

std::optional<std::string> ListedMatch(const fs::path& folder, const std::string& name) {
  return TheListings().Match(folder, name);
}

void ForgetFolderListings() {
  TheListings().Forget();
  ForgetResolvedFolders();
}

std::size_t FolderListingReads() { return TheListings().Reads(); }

OwnChange::OwnChange(const fs::path& entry) : entry_(entry), kept_(TheListings().Keeps(entry.parent_path())) {}

OwnChange::~OwnChange() {
  try {
    ForgetResolvedFoldersAt(entry_);
  } catch (...) {
    ForgetResolvedFolders();
  }
  if (!kept_) return;
  try {
    TheListings().Settle(entry_);
  } catch (...) {
    // Out of memory: the listing is read again at its next use.
    ForgetFolderListings();
  }
}

}  // namespace kvt
