#pragma once
// What the folders hold, kept in memory for the case-insensitive lookup of
// names (ResolveEntry): a name not found as spelled is looked for in the
// folder's listing, read once instead of once a lookup. The cache is one
// for the process, keyed by native folder, and mirrors the disk:
//  - every change this program makes through platform/fs (a file written
//    or created, renamed, copied, removed; a folder made or removed) goes
//    into the listing of its folder (OwnChange);
//  - a change made by anyone else (another station, another program) is
//    seen by the folder's stamp (modification and change times to the
//    nanosecond, size and link count, device and inode) checked at each
//    lookup: a listing whose folder changed is read again. On a local disk
//    a second change by someone else in the same tick of the file system's
//    clock can leave the stamp as it was, so a listing is trusted whole
//    only when its stamp is this program's own last change of the folder,
//    or older than an own change on that file system by the file system's
//    own clock; until then a spelling it holds is looked at by name and a
//    name it lacks is listed again. A change made by someone else within
//    the same tick as one of this program's own, in the same folder, can go
//    unseen until the folder changes again or the listings are dropped;
//  - on a share (any file system not known as a local disk, or the model
//    of one) the client's stamp proves nothing of another station's
//    changes (whole seconds, cached listings): a listing is never whole
//    there. A spelling it holds is looked at by name before it is answered,
//    and a name it lacks is absent only as the caller's own look by name
//    found it; what can go unseen is a file another station made under
//    another letter case than the one asked, until the folder's stamp moves;
//  - ForgetFolderListings drops them all, and the resolved folders
//    (ResolvedFolders.h) with them: every opening of the data files does,
//    so a start or a reload sees each folder as it is.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kvt {

// The entry of folder whose name equals name without regard to case that
// sorts first byte-wise; nothing when there is none or the folder cannot
// be listed. Asked for a name the caller looked for by name and did not
// find as spelled (ResolveEntry).
std::optional<std::string> ListedMatch(const std::filesystem::path& folder, const std::string& name);

void ForgetFolderListings();
// How many times a folder was read for its listing in this process.
std::size_t FolderListingReads();

struct FolderStamp;

// Around one change of entry made by this program: the listing of its
// folder, if one is kept and still current when the change starts, takes
// the entry as it is when the change ends (there or gone) and the folder's
// new stamp, which is remembered as this program's own.
class OwnChange {
 public:
  explicit OwnChange(const std::filesystem::path& entry);
  ~OwnChange();
  OwnChange(const OwnChange&) = delete;
  OwnChange& operator=(const OwnChange&) = delete;

 private:
  std::filesystem::path entry_;
  std::unique_ptr<const FolderStamp> before_;  // the folder's, when it could be looked at
  bool kept_ = false;
};

}  // namespace kvt
