#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/fs/BusyWait.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/NativeIo.h"
#include "platform/fs/RenameOver.h"
#include "platform/fs/SharedFileLock.h"
#include "platform/fs/ListingLag.h"
#include "platform/fs/StaleLooks.h"
#include "platform/fs/SystemCalls.h"

namespace kvt {
namespace fs = std::filesystem;
namespace {

const std::error_code kMissing{ENOENT, std::generic_category()};
constexpr const char* kCopyWorkSuffix = ".cpy";

bool EntryExists(const fs::path& p) {
  if (const std::optional<bool> stale = stale_looks::Seen(p)) return *stale;
  return native_io::EntryExists(p);
}

// "c:\kvt\*.req" -> {"c:\kvt\", "*.req"}; "c:*.req" -> {"c:", "*.req"}.
std::pair<std::string, std::string> SplitFolderAndName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash != std::string::npos) return {path.substr(0, slash + 1), path.substr(slash + 1)};
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    return {path.substr(0, 2), path.substr(2)};
  }
  return {"", path};
}

// Where the file system cannot rename without replacing (a network share
// mounted through FUSE), a hard link is the server's own atomic "create
// unless there", so a target another station made meanwhile is never
// overwritten; only a file system without links (SMB) falls back to a
// rename in turn (kRenameInTurn). Nothing is held open across the steps: a
// share refuses to rename or remove a file any client holds (EBUSY). 0 or
// the errno.
constexpr int kRenameInTurn = -1;
constexpr const char* kRenameTurnSuffix = ".rnm";

int RenameWithoutReplacing(const fs::path& source, const fs::path& target) {
  // The bytes known before the link, so the undo below can tell this file
  // under the new name even once another station has renamed it away.
  std::string bytes;
  const bool known = !native_io::ReadFile(source, bytes);
  const bool mayPause = !OnLocalDisk(target.parent_path());
  const int linked = system_calls::Link(source, target);
  if (linked == 0) {
    // Killed here, the file stays under both names: the reason a claim
    // takes RenameToOwnName.
    const std::error_code faultEc = fault_points::At(fault_points::Kind::Remove);
    const int removed = faultEc ? faultEc.value() : busy_wait::WhileBusy([&] { return system_calls::Remove(source); }, mayPause);
    if (removed == 0) return 0;
    // Both names would stay: undo, so the file is never there twice. By
    // now another station may have taken the new name and made a file of
    // its own there: only a target holding this file's bytes goes.
    if (known && native_io::FileHolds(target, bytes)) static_cast<void>(busy_wait::WhileBusy([&] { return system_calls::Remove(target); }, mayPause));
    return removed;
  }
  const int error = linked;
  if (error == EEXIST) return error;
  if (error != EPERM && error != ENOTSUP && error != ENOSYS && error != EXDEV && error != EMLINK) return error;
  return kRenameInTurn;
}

// This computer's name; "" when it cannot be asked.
std::string HostName() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return host;
}

std::string HostFilePart() { return StationFilePart(HostName()); }

// Both names' turns, taken in one order by every station (their letters
// as one case, for a share that ignores case), so two stations renaming
// onto each other's names never wait on each other.
void InTurnsOf(FileSystem& files, std::string one, std::string other, const std::function<void()>& work) {
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  if (lower(other) < lower(one)) std::swap(one, other);
  WithNameLock(files, one + kRenameTurnSuffix, HostFilePart(), LockWait{}, [&] {
    WithNameLock(files, other + kRenameTurnSuffix, HostFilePart(), LockWait{}, work);
  });
}

// Without links, a rename that must not replace is a look and a plain
// rename, and an SMB client renames through a handle on the file: asked
// to rename onto a name the server says is taken, it removes that name and
// asks again, and two stations renaming one file at the same moment both
// hear it done. Seen over the share: two stations taking the user table
// left it under neither name, and a Publisher's claim and an Editor's
// take-back of one request file both "got" it. So stations rename from a
// name and onto a name in turn, under locks of both names. An SFTP server
// answers a link onto a name that exists with a bare failure (EPERM), and
// a client's cached look can miss a name the server holds: opening it
// asks the server, and an answer that leaves the name unknown is no leave
// to rename over it.
int RenameInTurn(FileSystem& files, const std::string& from, const std::string& to, const fs::path& source,
                 const fs::path& target) {
  const bool mayPause = !OnLocalDisk(target.parent_path());
  int error = 0;
  InTurnsOf(files, from, to, [&] {
    const int there = busy_wait::WhileBusy([&] { return native_io::NameThereByOpening(target); }, mayPause);
    if (there == 0) {
      error = EEXIST;
    } else if (there != ENOENT) {
      error = there;
    } else {
      error = busy_wait::WhileBusy([&] { return system_calls::Rename(source, target); }, mayPause);
    }
  });
  return error;
}

// A claim onto a name only this station makes: one plain rename. On a
// share a claimed file takes the turn of its name first, as every rename
// from or onto that name does where links are missing (RenameInTurn), so
// two stations claiming one file are never both told it is theirs. A lock
// folder's own break (a folder) goes straight.
int RenameToNameOfOwn(FileSystem& files, const std::string& from, const fs::path& source, const fs::path& target) {
  const bool share = !OnLocalDisk(target.parent_path());
  const auto rename = [&] { return busy_wait::WhileBusy([&] { return system_calls::Rename(source, target); }, share); };
  std::error_code statusEc;
  if (!share || !fs::is_regular_file(fs::symlink_status(source, statusEc))) return rename();
  int error = 0;
  WithNameLock(files, from + kRenameTurnSuffix, HostFilePart(), LockWait{}, [&] { error = rename(); });
  return error;
}

// A name a share's client still shows after another station took it away
// (sshfs keeps a name for a second): opening asks the server. Only off a
// local disk, where a look can be stale at all.
bool LookWasStale(const fs::path& entry) {
  if (!stale_looks::Seen(entry) && OnLocalDisk(entry.parent_path())) return false;
  // An SMB client answers EIO for seconds to an open of a name renamed
  // away while another client held it: waited out, not taken for a file
  // there (an Editor's hand-over was told "already exists" after its own
  // take-back of that name).
  return busy_wait::WhileBusy([&] { return native_io::NameThereByOpening(entry); }, true) == ENOENT;
}

// "site.dat" -> "site.dat.<host>.cpy": two stations copying onto one
// shared name at the same moment never write the same work file, and a
// work file a cut copy left is this computer's to replace.
fs::path CopyWorkName(const fs::path& target) {
  std::string mark;
  for (const char c : HostName()) {
    if (mark.size() < 32 && std::isalnum(static_cast<unsigned char>(c))) mark += c;
  }
  return target.parent_path() / (target.filename().string() + "." + mark + kCopyWorkSuffix);
}

}  // namespace

std::uintmax_t FileSystem::FileLen(const std::string& path) const {
  const fs::path file = Resolve(path);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw ErrorFor(path, ec ? ec : kMissing);
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) throw ErrorFor(path, ec);
  return size;
}

FileTime FileSystem::FileDateTime(const std::string& path) const {
  const fs::path file = Resolve(path);
  std::error_code ec;
  if (!fs::exists(fs::status(file, ec))) throw ErrorFor(path, kMissing);
  const fs::file_time_type stamp = fs::last_write_time(file, ec);
  if (ec) throw ErrorFor(path, ec);
  const auto seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(stamp));
  const std::time_t when = static_cast<std::time_t>(seconds.time_since_epoch().count());
  std::tm local{};
  if (!localtime_r(&when, &local)) throw FileError(ErrPathFileAccess, path);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

void FileSystem::Rename(const std::string& from, const std::string& to) { Move(from, to, false); }

void FileSystem::RenameToOwnName(const std::string& from, const std::string& to) { Move(from, to, true); }

void FileSystem::Move(const std::string& from, const std::string& to, bool ownTarget) {
  const fs::path source = Resolve(from);
  if (!EntryExists(source)) throw ErrorFor(from, kMissing, FileOp::Rename);
  fs::path target = Resolve(to);
  if (EntryExists(target) && !LookWasStale(target)) {
    // The same entry (a case-insensitive mount finds it under any case):
    // only its letter case changes, or nothing does.
    std::error_code sameEc;
    const bool sameEntry =
        target == source || (target.parent_path() == source.parent_path() &&
                             NamesEqual(target.filename().string(), source.filename().string()) &&
                             fs::equivalent(source, target, sameEc));
    if (!sameEntry) throw FileError(ErrFileAlreadyExists, to, FileOp::Rename);
    const std::string spelled = LastPathComponent(to);
    if (spelled == source.filename().string()) return;
    if (auto ec = native_io::Rename(source, source.parent_path() / spelled)) throw ErrorFor(to, ec, FileOp::Rename);
    return;
  }
  if (auto ec = fault_points::At(fault_points::Kind::Rename)) throw ErrorFor(to, ec, FileOp::Rename);
  const OwnChange gone(source), come(target);
  // No-replace, so a target that appears meanwhile is never overwritten.
  int error = busy_wait::WhileBusy([&] { return system_calls::RenameNoReplace(source, target); });
  if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
    error = ownTarget ? RenameToNameOfOwn(*this, from, source, target) : RenameWithoutReplacing(source, target);
    if (error == kRenameInTurn) error = RenameInTurn(*this, from, to, source, target);
  }
  if (error == 0) return;
  const std::error_code ec{error, std::generic_category()};
  if (error == EEXIST || error == ENOTEMPTY) throw FileError(ErrFileAlreadyExists, to, FileOp::Rename);
  if (error == EXDEV) {
    // Another mount: a file moves by copy and delete, as across drives.
    std::error_code statusEc;
    if (!fs::is_regular_file(fs::symlink_status(source, statusEc))) throw FileError(ErrPathFileAccess, to, FileOp::Rename);
    std::string bytes;
    if (auto readEc = native_io::ReadFile(source, bytes)) throw ErrorFor(from, readEc, FileOp::Rename);
    if (auto writeEc = native_io::WriteFile(target, bytes, native_io::WriteMode::CreateNew, true)) {
      throw writeEc.value() == EEXIST ? FileError(ErrFileAlreadyExists, to, FileOp::Rename) : ErrorFor(to, writeEc, FileOp::Rename);
    }
    std::error_code timeEc;
    fs::last_write_time(target, fs::last_write_time(source, timeEc), timeEc);
    if (!fs::remove(source, statusEc) && statusEc) throw ErrorFor(from, statusEc, FileOp::Rename);
    return;
  }
  throw EntryExists(source) ? ErrorFor(to, ec, FileOp::Rename) : ErrorFor(from, ec, FileOp::Rename);
}

void FileSystem::Copy(const std::string& from, const std::string& to) {
  const fs::path source = Resolve(from);
  std::error_code ec;
  const fs::file_status sourceStatus = fs::status(source, ec);
  if (!fs::exists(sourceStatus)) throw ErrorFor(from, kMissing, FileOp::Copy);
  if (fs::is_directory(sourceStatus)) throw FileError(ErrPathFileAccess, from, FileOp::Copy);
  const fs::path target = ForWriting(to);
  if (fs::is_directory(target, ec)) throw FileError(ErrPathFileAccess, to, FileOp::Copy);
  // Copying a file onto itself would truncate it.
  if (EntryExists(target) && fs::equivalent(source, target, ec)) throw FileError(ErrPathFileAccess, to, FileOp::Copy);
  // The copy is whole and on the disk under a work name of this computer
  // before it takes the target's name in one rename: a reader (or another
  // station) finds the old file or the whole copy, also after a kill or a
  // power cut.
  SettleAside(*this, to, target);
  const fs::path work = CopyWorkName(target);
  if (auto removeEc = native_io::Remove(work)) throw ErrorFor(to, removeEc, FileOp::Copy);
  const auto dropWork = [&] {
    const OwnChange change(work);
    std::error_code dropEc;
    fs::remove(work, dropEc);
  };
  if (auto copyEc = native_io::CopyToNewFile(source, work)) {
    dropWork();
    throw EntryExists(source) ? ErrorFor(to, copyEc, FileOp::Copy) : ErrorFor(from, copyEc, FileOp::Copy);
  }
  std::error_code timeEc;
  fs::last_write_time(work, fs::last_write_time(source, timeEc), timeEc);
  if (auto renameEc = RenameOver(work, target)) {
    dropWork();
    throw ErrorFor(to, renameEc, FileOp::Copy);
  }
  if (auto syncEc = native_io::SyncFolder(target.parent_path())) NoteUnconfirmedSave(to, syncEc);
}

bool FileSystem::FileFoundByOpening(const std::string& path) const {
  try {
    const fs::path native = Resolve(path);
    const bool share = !OnLocalDisk(native.parent_path());
    if (busy_wait::WhileBusy([&] { return native_io::NameThereByOpening(native); }, share) != 0) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(native, ec));
  } catch (const FileError&) {
    return false;
  }
}

void FileSystem::Kill(const std::string& pathOrPattern) {
  const auto [folderPart, name] = SplitFolderAndName(pathOrPattern);
  std::error_code ec;
  if (HasWildcard(name)) {
    const std::vector<std::string> names = List(pathOrPattern, ListKind::Files);
    if (names.empty()) throw ErrorFor(pathOrPattern, kMissing, FileOp::Delete);
    const fs::path folder = Resolve(folderPart);
    for (const std::string& each : names) {
      if (auto removeEc = native_io::Remove(folder / each)) throw ErrorFor(folderPart + each, removeEc, FileOp::Delete);
    }
    return;
  }
  const fs::path file = Resolve(pathOrPattern);
  const fs::file_status status = fs::symlink_status(file, ec);
  if (!fs::exists(status)) throw ErrorFor(pathOrPattern, kMissing, FileOp::Delete);
  if (fs::is_directory(status) || name.empty()) throw FileError(ErrFileNotFound, pathOrPattern, FileOp::Delete);
  if (auto removeEc = native_io::Remove(file)) throw ErrorFor(pathOrPattern, removeEc, FileOp::Delete);
}

void FileSystem::MkDir(const std::string& path) {
  const fs::path folder = Resolve(path);
  if (EntryExists(folder)) throw FileError(ErrPathFileAccess, path);
  std::error_code ec;
  {
    const OwnChange change(folder);
    if (!fs::create_directory(folder, ec)) {
      if (!ec || ec.value() == EEXIST) throw FileError(ErrPathFileAccess, path);
      throw ErrorFor(path, ec);
    }
  }
  // A power cut loses a new folder, and all that was synced in it, until
  // its parent is synced: nothing put in it counts as saved before that.
  if (auto synced = native_io::SyncFolder(folder.parent_path())) throw ErrorFor(path, synced, FileOp::Write);
}

void FileSystem::MakeExecutable(const std::string& path) {
  const fs::path target = Resolve(path);
  std::error_code ec;
  const fs::perms now = fs::status(target, ec).permissions();
  if (ec || !EntryExists(target)) throw ErrorFor(path, ec ? ec : kMissing, FileOp::Unknown);
  fs::perms add = fs::perms::none;
  if ((now & fs::perms::owner_read) != fs::perms::none) add |= fs::perms::owner_exec;
  if ((now & fs::perms::group_read) != fs::perms::none) add |= fs::perms::group_exec;
  if ((now & fs::perms::others_read) != fs::perms::none) add |= fs::perms::others_exec;
  fs::permissions(target, add, fs::perm_options::add, ec);
  if (ec) throw ErrorFor(path, ec, FileOp::Unknown);
}

void FileSystem::RmDir(const std::string& path) {
  const fs::path folder = Resolve(path);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (!fs::exists(status)) {
    const FileError missing = ErrorFor(path, kMissing);
    throw missing.Number() == ErrDiskNotReady ? missing : FileError(ErrPathNotFound, path);
  }
  if (!fs::is_directory(status)) throw FileError(ErrPathFileAccess, path);
  const OwnChange change(folder);
  if (!fs::remove(folder, ec) && ec) {
    throw ec.value() == ENOTEMPTY || ec.value() == EEXIST ? FileError(ErrPathFileAccess, path)
                                                          : ErrorFor(path, ec);
  }
}

namespace {

// The entries of an open folder (native, or sub in native), "." and ".."
// left out; each kind from the listing (a look by name only where the file
// system does not say). The errno of a reading that failed part-way, else
// 0. Closes dir.
int ReadEntries(DIR* dir, const fs::path& native, const std::string* sub, std::vector<FolderEntry>& entries) {
  const auto pathOf = [&](std::string_view name) { return sub ? native / *sub / name : native / name; };
  struct Closed {
    DIR* dir;
    ~Closed() { closedir(dir); }
  } closed{dir};
  for (;;) {
    errno = 0;
    const dirent* d = readdir(dir);
    if (!d) return errno;
    const std::string_view name = d->d_name;
    if (name == "." || name == "..") continue;
    if (stale_looks::AnySet() && stale_looks::Seen(pathOf(name)) == false) continue;
    FolderEntry entry{std::string(name), d->d_type == DT_REG, d->d_type == DT_DIR};
    if (d->d_type == DT_UNKNOWN) {
      std::error_code statusEc;
      const fs::file_status status = fs::symlink_status(pathOf(name), statusEc);
      entry.plainFile = fs::is_regular_file(status);
      entry.folder = fs::is_directory(status);
    }
    entries.push_back(std::move(entry));
  }
}

}  // namespace

std::vector<FolderEntry> FileSystem::ListEntries(const std::string& folder) const {
  const Place place = Locate(folder);
  if (!EntryExists(place.root)) throw FileError(ErrDiskNotReady, folder);
  const fs::path native = Resolve(folder);
  std::vector<FolderEntry> entries;
  // readdir, not a directory_iterator: that makes a whole path of every
  // entry, many times the cost of the listing itself.
  // A folder that cannot be read is no empty folder: a pass would take
  // it for "no files". Only a missing one holds nothing.
  DIR* const dir = opendir(native.c_str());
  if (!dir) {
    if (errno == ENOENT) return entries;
    throw ErrorFor(folder, std::error_code(errno, std::generic_category()));
  }
  if (const int failed = ReadEntries(dir, native, nullptr, entries))
    throw ErrorFor(folder, std::error_code(failed, std::generic_category()));
  return entries;
}

std::vector<ListedFolderEntry> FileSystem::ListEntriesTwoDeep(const std::string& folder) const {
  std::vector<FolderEntry> entries = ListEntries(folder);
  std::vector<ListedFolderEntry> listed;
  listed.reserve(entries.size());
  for (FolderEntry& entry : entries) listed.push_back({std::move(entry), false, {}});
  if (listed.empty()) return listed;
  const fs::path native = Resolve(folder);
  const int root = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) throw ErrorFor(folder, std::error_code(errno, std::generic_category()));
  struct Closed {
    int fd;
    ~Closed() { close(fd); }
  } closed{root};
  for (ListedFolderEntry& e : listed) {
    if (!e.entry.folder) continue;
    // Opened below the folder already resolved, never through a link put
    // in the folder's place since the listing; what cannot be read stays
    // unlisted, for the caller to look at by name as it always did.
    const int fd = openat(root, e.entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      e.listed = errno == ENOENT;
      continue;
    }
    DIR* const dir = fdopendir(fd);
    if (!dir) {
      close(fd);
      continue;
    }
    e.listed = ReadEntries(dir, native, &e.entry.name, e.entries) == 0;
    if (!e.listed) e.entries.clear();
  }
  return listed;
}

std::vector<std::string> FileSystem::List(const std::string& pattern, ListKind kind) const {
  auto [folderPart, name] = SplitFolderAndName(pattern);
  if (name.empty()) name = "*";
  const Place place = Locate(folderPart);
  if (!EntryExists(place.root)) throw FileError(ErrDiskNotReady, pattern);
  const fs::path folder = Resolve(folderPart);
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (!WildcardMatch(name, entry)) continue;
    if (stale_looks::Seen(it->path()) == false) continue;
    std::error_code statusEc;
    const fs::file_status status = it->status(statusEc);
    const bool wanted = kind == ListKind::Files ? fs::is_regular_file(status) : fs::is_directory(status);
    if (wanted) names.push_back(std::move(entry));
  }
  if (kind == ListKind::Files) {
    for (const std::string& gone : stale_looks::StillSeenIn(folder))
      if (WildcardMatch(name, gone) && std::find(names.begin(), names.end(), gone) == names.end()) names.push_back(gone);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    if (NameLess(a, b)) return true;
    if (NameLess(b, a)) return false;
    return a < b;
  });
  return names;
}

}  // namespace kvt
