#include "platform/fs/FolderListings.h"

#include <sys/stat.h>
#include <time.h>

#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/fs/FileSystem.h"
#include "platform/fs/ListingLag.h"
#include "platform/fs/ResolvedFolders.h"
#include "platform/fs/SystemCalls.h"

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

}  // namespace

// What changes when an entry of the folder comes, goes or is renamed, or
// the folder itself is replaced: the times to the nanosecond, and the size
// and link count, which move with the entries on many file systems even
// where two changes fall in one tick of the clock.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{}, changed{};
  off_t size = 0;
  nlink_t links = 0;
  bool operator==(const FolderStamp& o) const {
    return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec && size == o.size && links == o.links;
  }
};

namespace {
using Stamp = FolderStamp;

std::optional<Stamp> StampOf(const fs::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return Stamp{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim, info.st_size, info.st_nlink};
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

struct Listing {
  Stamp stamp;
  // Read while the folder's last change by someone else may still share
  // its tick of the file system's clock with a later one, which would
  // leave the stamp as it is: its names are looked at, its gaps listed again.
  bool racy = false;
  // On a share, whose client's stamp of a folder proves nothing of what
  // another station did there: never whole, each spelling it holds looked
  // at by name, and a name it lacks absent only as its own look by name
  // found it absent (ResolveEntry's, before it asks here).
  bool share = false;
  std::unordered_map<std::string, std::set<std::string>> byFoldedName;  // spellings, byte order
};

class Listings {
 public:
  std::optional<std::string> Match(const fs::path& folder, const std::string& name) {
    std::lock_guard lock(mutex_);
    const Listing* listing = Current(folder);
    if (!listing) return std::nullopt;
    std::optional<std::string> found = Spelled(*listing, name);
    if (listing->share) {
      // Listed again only for a spelling someone else took away.
      if (!found || Exists(folder / *found)) return found;
      listing = Read(folder);
      if (!listing) return std::nullopt;
      found = Spelled(*listing, name);
      return found && Exists(folder / *found) ? found : std::nullopt;
    }
    if (listing->racy && !(found && Exists(folder / *found))) {
      listing = Read(folder);
      if (!listing) return std::nullopt;
      found = Spelled(*listing, name);
    }
    return found;
  }

  std::size_t Reads() {
    std::lock_guard lock(mutex_);
    return reads_;
  }

  // The own stamps and clocks stay: they say when a fresh listing is
  // whole, and a stamp moved by anyone since is simply not met again.
  void Forget() {
    std::lock_guard lock(mutex_);
    folders_.clear();
  }

  // Whether the folder's listing is kept and current, and its stamp before
  // the change; a stale or racy listing goes, as the change could not
  // make it whole.
  bool Keeps(const fs::path& folder, std::optional<Stamp>& before) {
    std::lock_guard lock(mutex_);
    before = StampOf(folder);
    const auto it = folders_.find(folder);
    if (it == folders_.end()) return false;
    if (before && *before == it->second.stamp && !it->second.racy) return true;
    folders_.erase(it);
    return false;
  }

  void Settle(const fs::path& entry, const std::optional<Stamp>& before, bool kept) {
    std::lock_guard lock(mutex_);
    const fs::path folder = entry.parent_path();
    const std::optional<Stamp> now = StampOf(folder);
    if (now && before && !(*now == *before) && Local(folder, now->device)) {
      // The folder's stamp is this program's: a listing read at it is whole
      // but for a change by someone else in the very same tick.
      ownStamps_.insert_or_assign(folder, *now);
      timespec& clock = clocks_[now->device];
      if (Before(clock, now->changed)) clock = now->changed;
    }
    if (!kept) return;
    const auto it = folders_.find(folder);
    if (it == folders_.end()) return;
    if (!now) {
      folders_.erase(it);
      return;
    }
    const std::string name = entry.filename().string();
    std::set<std::string>& spellings = it->second.byFoldedName[Folded(name)];
    if (Exists(entry)) {
      spellings.insert(name);
    } else {
      spellings.erase(name);
    }
    // This program's own change: the listing is exactly what it knows.
    it->second.stamp = *now;
  }

 private:
  static bool Exists(const fs::path& entry) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(entry, ec));
  }

  static std::optional<std::string> Spelled(const Listing& listing, const std::string& name) {
    const auto found = listing.byFoldedName.find(Folded(name));
    if (found == listing.byFoldedName.end() || found->second.empty()) return std::nullopt;
    return *found->second.begin();
  }

  // The listing of folder as its stamp shows it now: read again when the
  // folder changed.
  const Listing* Current(const fs::path& folder) {
    const auto it = folders_.find(folder);
    if (it != folders_.end()) {
      const std::optional<Stamp> now = StampOf(folder);
      if (now && *now == it->second.stamp) return &it->second;
    }
    return Read(folder);
  }

  // A folder on a local disk, where no one changes it unseen by its stamp
  // but in the same tick. Asked of the file system once a device.
  bool Local(const fs::path& folder, dev_t device) {
    if (system_calls::ModelsShare(folder)) return false;
    const auto known = localDevices_.find(device);
    if (known != localDevices_.end()) return known->second;
    const bool local = OnLocalDisk(folder);
    localDevices_.emplace(device, local);
    return local;
  }

  // Whether a later change by someone else could leave stamp as it is:
  // not when the stamp is this program's own change, nor when a change of
  // this program on the same file system was stamped later by its clock.
  bool Racy(const fs::path& folder, const Stamp& stamp) const {
    const auto own = ownStamps_.find(folder);
    if (own != ownStamps_.end() && own->second == stamp) return false;
    const auto clock = clocks_.find(stamp.device);
    return clock == clocks_.end() || !Before(stamp.changed, clock->second);
  }

  const Listing* Read(const fs::path& folder) {
    const std::optional<Stamp> before = StampOf(folder);
    if (!before) {
      folders_.erase(folder);
      return nullptr;
    }
    // Stamped before it is read: a change meanwhile reads it once more.
    Listing listing;
    listing.stamp = *before;
    listing.share = !Local(folder, before->device);
    listing.racy = !listing.share && Racy(folder, *before);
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
  std::map<fs::path, Stamp> ownStamps_;       // each folder's stamp after this program last changed it
  std::map<dev_t, timespec> clocks_;          // the latest change time seen of an own change, by file system
  std::map<dev_t, bool> localDevices_;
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

OwnChange::OwnChange(const fs::path& entry) : entry_(entry) {
  std::optional<FolderStamp> before;
  kept_ = TheListings().Keeps(entry.parent_path(), before);
  try {
    if (before) before_ = std::make_unique<const FolderStamp>(*before);
  } catch (...) {
    // Out of memory: the change is not taken as this program's own.
  }
}

OwnChange::~OwnChange() {
  try {
    ForgetResolvedFoldersAt(entry_);
  } catch (...) {
    ForgetResolvedFolders();
  }
  try {
    TheListings().Settle(entry_, before_ ? std::optional<FolderStamp>(*before_) : std::nullopt, kept_);
  } catch (...) {
    // Out of memory: the listing is read again at its next use.
    ForgetFolderListings();
  }
}

}  // namespace kvt
