#include "platform/fs/SystemCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "platform/fs/FaultPoints.h"

namespace kvt::system_calls {
namespace fs = std::filesystem;
namespace {

int Errno(int result) { return result == 0 ? 0 : errno; }

// Whether any handle of this process is open on entry's file (the share
// refuses to rename or remove a file a client holds).
bool HeldOpen(const fs::path& entry) {
  struct stat file {};
  if (::lstat(entry.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
  DIR* const fds = ::opendir("/proc/self/fd");
  if (!fds) return false;
  bool held = false;
  const int own = ::dirfd(fds);
  while (const dirent* d = ::readdir(fds)) {
    const int fd = std::atoi(d->d_name);
    struct stat open {};
    if (d->d_name[0] == '.' || fd == own || ::fstat(fd, &open) != 0) continue;
    if (open.st_dev == file.st_dev && open.st_ino == file.st_ino) held = true;
  }
  ::closedir(fds);
  return held;
}

// The modelled share's client: the old length of each file replaced by a
// rename over it, until its length is asked again.
std::map<fs::path, std::size_t>& CachedLengths() {
  static std::map<fs::path, std::size_t> lengths;
  return lengths;
}

bool There(const fs::path& entry) {
  struct stat info {};
  return ::lstat(entry.c_str(), &info) == 0;
}

}  // namespace

bool ModelsShare(const fs::path& entry) {
  const fs::path& folder = fault_points::SmbShareModelled();
  if (folder.empty()) return false;
  const auto [end, at] = std::mismatch(folder.begin(), folder.end(), entry.begin(), entry.end());
  return end == folder.end();
}

int Rename(const fs::path& from, const fs::path& to) {
  if (ModelsShare(from) || ModelsShare(to)) {
    if (HeldOpen(from) || HeldOpen(to)) return EBUSY;
    std::error_code same;
    if (There(to) && !fs::equivalent(from, to, same)) {
      struct stat old {};
      if (::lstat(to.c_str(), &old) == 0) CachedLengths()[to] = static_cast<std::size_t>(old.st_size);
      // The client removes the name, then renames onto the gap.
      if (auto ec = fault_points::At(fault_points::Kind::Remove)) return ec.value();
      if (::unlink(to.c_str()) != 0) return errno;
    }
  }
  return Errno(::rename(from.c_str(), to.c_str()));
}

int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (ModelsShare(from) || ModelsShare(to)) return EINVAL;
  return Errno(::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
}

int Link(const fs::path& from, const fs::path& to) {
  if (ModelsShare(from) || ModelsShare(to)) return EPERM;
  return Errno(::link(from.c_str(), to.c_str()));
}

int Remove(const fs::path& entry) {
  if (ModelsShare(entry) && HeldOpen(entry)) return EBUSY;
  return Errno(::remove(entry.c_str()));
}

int OpenToWrite(const fs::path& file, int flags, unsigned mode) {
  if (ModelsShare(file) && (flags & O_APPEND) != 0 && (flags & O_ACCMODE) == O_WRONLY) {
    errno = EIO;
    return -1;
  }
  if (ModelsShare(file) && (flags & O_EXCL) != 0) {
    // The client looks, then creates without the exclusive flag: a file
    // another station made in between is truncated and taken.
    if (There(file)) {
      errno = EEXIST;
      return -1;
    }
    if (auto ec = fault_points::At(fault_points::Kind::Write)) {
      errno = ec.value();
      return -1;
    }
    return ::open(file.c_str(), (flags & ~O_EXCL) | O_TRUNC, mode);
  }
  return ::open(file.c_str(), flags, mode);
}

std::optional<std::uint64_t> AskLength(const fs::path& file) {
  CachedLengths().erase(file);
  struct statx info {};
  if (::statx(AT_FDCWD, file.c_str(), AT_STATX_FORCE_SYNC, STATX_SIZE, &info) != 0) return std::nullopt;
  return info.stx_size;
}

std::size_t ReadCap(const fs::path& file, std::size_t most) {
  const auto it = CachedLengths().find(file);
  return it == CachedLengths().end() ? most : std::min(most, it->second);
}

}  // namespace kvt::system_calls
