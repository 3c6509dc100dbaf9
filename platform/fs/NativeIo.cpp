#include "platform/fs/NativeIo.h"

#include "platform/fs/BusyWait.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/ListingLag.h"
#include "platform/fs/SyncWatch.h"
#include "platform/fs/SystemCalls.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

namespace kvt::native_io {
namespace {

// Closes on scope exit; a failed close of a written file is reported.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  std::error_code Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code() : LastError();
  }

 private:
  int fd_;
};

}  // namespace

std::error_code LastError() { return {errno, std::generic_category()}; }

namespace {

bool OnShare(const std::filesystem::path& entry) {
  return system_calls::ModelsShare(entry) || !OnLocalDisk(entry.parent_path());
}

// Where an EIO may be an SMB client's pause (BusyWait.h): a real share
// only; the model answers no such pause.
bool MayPause(const std::filesystem::path& entry) { return !OnLocalDisk(entry.parent_path()); }

}  // namespace

std::filesystem::file_status LookAt(const std::filesystem::path& name, bool link) {
  std::error_code ec;
  const auto look = [&] { return link ? std::filesystem::symlink_status(name, ec) : std::filesystem::status(name, ec); };
  std::filesystem::file_status status = look();
  if (!ec || ec.value() == ENOENT || ec.value() == ENOTDIR || !MayPause(name)) return status;
  busy_wait::WhileBusy([&] {
    status = look();
    return ec.value();
  }, true);
  return status;
}

bool EntryExists(const std::filesystem::path& name) { return std::filesystem::exists(LookAt(name)); }

std::error_code Sync(int fd) {
  if (auto ec = fault_points::At(fault_points::Kind::Sync)) return ec;
  if (::fsync(fd) != 0) return LastError();
  sync_watch::FileSynced(fd);
  return {};
}

std::error_code SyncData(int fd) {
  if (auto ec = fault_points::At(fault_points::Kind::Sync)) return ec;
  if (::fdatasync(fd) != 0) return LastError();
  sync_watch::FileSynced(fd);
  return {};
}

std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (auto ec = fault_points::At(fault_points::Kind::Rename)) return ec;
  if (const int refused = fault_points::RenamingOverRefused()) {
    struct stat there {};
    if (::lstat(to.c_str(), &there) == 0) return {refused, std::generic_category()};
  }
  const OwnChange gone(from), come(to);
  const int error = busy_wait::WhileBusy([&] { return system_calls::Rename(from, to); }, MayPause(to));
  return {error, std::generic_category()};
}

std::error_code Remove(const std::filesystem::path& file) {
  if (auto ec = fault_points::At(fault_points::Kind::Remove)) return ec;
  const OwnChange change(file);
  const int error = busy_wait::WhileBusy([&] { return system_calls::Remove(file); }, MayPause(file));
  if (error == ENOENT) return {};
  return {error, std::generic_category()};
}

std::error_code ReadFile(const std::filesystem::path& file, std::string& bytes, std::size_t most) {
  // Off a local disk a file another station has just replaced reads cut
  // at the length the client kept of the old one, for a second or so: its
  // length is asked of the server first, and a read that ends short of it
  // is taken again, a bounded number of times, then refused.
  const bool share = OnShare(file);
  for (int tried = 1;; ++tried) {
    const std::optional<std::uint64_t> length = share ? system_calls::AskLength(file) : std::nullopt;
    bytes.clear();
    // Never waiting on a FIFO another station planted under the name.
    int opened = -1;
    const int error = busy_wait::WhileBusy(
        [&] {
          opened = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
          return opened >= 0 ? 0 : errno;
        },
        share && MayPause(file));
    Fd fd(opened);
    if (fd.Get() < 0) return {error, std::generic_category()};
    if (auto ec = ReadOpenFile(fd.Get(), bytes, system_calls::ReadCap(file, most))) return ec;
    if (!length || bytes.size() >= std::min<std::uint64_t>(*length, most)) return {};
    if (tried >= busy_wait::Current().tries) return {EIO, std::generic_category()};
    busy_wait::Pause();
  }
}

namespace {

// A file's copy of megabytes fills fresh memory: page by page, each page
// a fault the kernel clears and charges, was a fifth of a start's time at
// 30,000 students. Where the system offers large pages (2 MB), the room
// reserved for the copy asks for them: one fault a large page. Advice
// only; the room the copy fills is the same.
void AdviseLargePages(char* room, std::size_t size) {
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto begin = (reinterpret_cast<std::uintptr_t>(room) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(room) + size) & ~(kLargePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

std::error_code ReadOpenFile(int fd, std::string& bytes, std::size_t most) {
  bytes.clear();
  // Room for the whole file at once, where its length is known: a data
  // file of megabytes is not copied again at each doubling. Only a hint.
  // The length asked of the server (a share's client may keep a replaced
  // file's old one and end the read there).
  struct statx info {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_TYPE | STATX_SIZE, &info) == 0) {
    if (S_ISDIR(info.stx_mode)) return {EISDIR, std::generic_category()};
    if (info.stx_size > 0) {
      bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(info.stx_size, most)));
      AdviseLargePages(bytes.data(), bytes.capacity());
    }
  }
  char buffer[65536];
  while (bytes.size() < most) {
    const std::size_t want = std::min(sizeof buffer, most - bytes.size());
    const ssize_t got = ::pread(fd, buffer, want, static_cast<off_t>(bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return {};
}

int NameThereByOpening(const std::filesystem::path& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd >= 0) {
    ::close(fd);
    return 0;
  }
  switch (const int error = errno) {
    case ENOENT:
      return ENOENT;
    // Each says what stands under the name: a link (ELOOP), a name not to
    // be opened or read by this user, a FIFO or device without its other
    // end, a file busy or too large to open.
    case ELOOP:
    case EACCES:
    case EPERM:
    case ENXIO:
    case ENODEV:
    case EISDIR:
    case ETXTBSY:
    case EWOULDBLOCK:
    case EOVERFLOW:
    case EFBIG:
      return 0;
    default:
      return error;
  }
}

bool FileHolds(const std::filesystem::path& file, std::string_view bytes) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.Get() < 0) return false;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (static_cast<std::uintmax_t>(info.st_size) != bytes.size()) return false;
  char buffer[65536];
  std::size_t at = 0;
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return at == bytes.size();
    const auto n = static_cast<std::size_t>(got);
    if (n > bytes.size() - at || bytes.compare(at, n, std::string_view(buffer, n)) != 0) return false;
    at += n;
  }
}

namespace {
std::uint64_t inPlaceWrites = 0;
}  // namespace

std::uint64_t InPlaceWrites() { return inPlaceWrites; }
void CountInPlaceWrite() { ++inPlaceWrites; }

namespace {

std::error_code PutAt(int fd, const char* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    const ssize_t put = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (put < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    data += put;
    size -= static_cast<std::size_t>(put);
    offset += static_cast<std::uint64_t>(put);
  }
  return {};
}

}  // namespace

std::error_code WriteAt(int fd, const char* data, std::size_t size, std::uint64_t offset) {
  if (auto ec = fault_points::At(fault_points::Kind::Write)) return ec;
  CountInPlaceWrite();
  return PutAt(fd, data, size, offset);
}

namespace {

// All of size bytes at the file's position, retrying short writes.
std::error_code WriteWhole(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return {};
}

}  // namespace

int OpenToWrite(const std::filesystem::path& file, int flags, unsigned mode) {
  // Never waiting on a FIFO or device planted under the name, never
  // writing into one; a link in the file's place is refused (ELOOP).
  int fd = -1;
  const int error = busy_wait::WhileBusy(
      [&] {
        fd = system_calls::OpenToWrite(file, flags | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, mode);
        return fd >= 0 ? 0 : errno;
      },
      MayPause(file));
  if (fd < 0) {
    // An SFTP server answers an exclusive create of a name that exists
    // with a bare failure, which arrives as EPERM.
    const bool taken = error == EPERM && (flags & O_EXCL) != 0 && NameThereByOpening(file) == 0;
    errno = taken ? EEXIST : error;
    return -1;
  }
  struct stat info {};
  const int notFile = ::fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
  if (notFile != 0) {
    ::close(fd);
    errno = notFile;
    return -1;
  }
  // Written at the offsets given, never blocking half-way.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int OpenToAppend(const std::filesystem::path& file, bool* local) {
  // O_APPEND puts each write at the true end on a local disk, and an sshfs
  // server appends at its own end whoever else appends. An SMB client cannot
  // open a write-only append at all (EIO): the handle reads too, and there
  // a write lands at the end the client knows (whole across stations only
  // under the file's lock).
  const bool share = OnShare(file);
  if (local) *local = !share;
  return OpenToWrite(file, (share ? O_RDWR : O_WRONLY) | O_APPEND | O_CREAT, 0666);
}

std::error_code AppendAtEnd(int fd, const std::string& bytes) {
  // The length asked of the server first, so a share's client appends at
  // the file's end as it stands, not at the length it last saw; through an
  // O_APPEND handle pwrite lands at the end whatever the offset.
  struct statx info {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &info) != 0) return LastError();
  return PutAt(fd, bytes.data(), bytes.size(), info.stx_size);
}

std::error_code AppendToLocal(int fd, const std::string& bytes) { return WriteWhole(fd, bytes.data(), bytes.size()); }

std::error_code WriteFile(const std::filesystem::path& file, const std::string& bytes,
                          WriteMode mode, bool sync) {
  if (auto ec = fault_points::At(fault_points::Kind::Write)) return ec;
  // A link in a file's place (planted in a shared folder, or left dangling)
  // never takes the bytes somewhere else.
  int flags = O_WRONLY | O_CREAT;
  if (mode == WriteMode::Truncate) {
    flags |= O_TRUNC;
    CountInPlaceWrite();
  }
  if (mode == WriteMode::CreateNew || mode == WriteMode::CreatePrivate) flags |= O_EXCL;
  const OwnChange change(file);
  Fd fd(mode == WriteMode::Append ? OpenToAppend(file)
                                  : OpenToWrite(file, flags, mode == WriteMode::CreatePrivate ? 0600 : 0666));
  if (fd.Get() < 0) return LastError();
  if (mode == WriteMode::Append) {
    if (auto ec = AppendAtEnd(fd.Get(), bytes)) return ec;
  } else if (auto ec = WriteWhole(fd.Get(), bytes.data(), bytes.size())) {
    return ec;
  }
  if (sync) {
    if (auto ec = Sync(fd.Get())) return ec;
  }
  return fd.Close();
}

std::error_code CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (auto ec = fault_points::At(fault_points::Kind::Write)) return ec;
  // Never a FIFO or device planted under the name.
  struct stat info {};
  if (::stat(from.c_str(), &info) != 0) return LastError();
  if (S_ISDIR(info.st_mode)) return {EISDIR, std::generic_category()};
  if (!S_ISREG(info.st_mode)) return {EINVAL, std::generic_category()};
  // Read whole first: from a share, known whole (ReadFile) before any of
  // it is taken.
  std::string bytes;
  if (auto ec = ReadFile(from, bytes)) return ec;
  const OwnChange change(to);
  Fd target(OpenToWrite(to, O_WRONLY | O_CREAT | O_EXCL, info.st_mode & 07777));
  if (target.Get() < 0) return LastError();
  // The umask does not take the program's run bit from a program copied.
  if (::fchmod(target.Get(), info.st_mode & 07777) != 0) return LastError();
  if (auto ec = WriteWhole(target.Get(), bytes.data(), bytes.size())) return ec;
  if (auto ec = Sync(target.Get())) return ec;
  return target.Close();
}

std::error_code SyncFiles(const std::vector<std::filesystem::path>& files, bool together, std::size_t& failedAt) {
  failedAt = 0;
  struct Fds {
    std::vector<int> held;
    ~Fds() {
      for (int fd : held) ::close(fd);
    }
  } open;
  std::vector<int>& fds = open.held;
  for (const std::filesystem::path& file : files) {
    failedAt = fds.size();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return LastError();
    fds.push_back(fd);
    if (!together) {
      if (auto ec = Sync(fd)) return ec;
    }
  }
  if (!together || fds.empty()) return {};
  failedAt = 0;
  if (auto ec = fault_points::At(fault_points::Kind::Sync)) return ec;
  if (::syncfs(fds.front()) != 0) return LastError();
  sync_watch::FilesSyncedTogether(fds);
  return {};
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return LastError();
  if (auto ec = fault_points::At(fault_points::Kind::FolderSync)) return ec;
  // Some file systems cannot sync a folder; the rename itself stands.
  if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != EBADF) return LastError();
  sync_watch::FolderSynced(folder);
  return fd.Close();
}

}  // namespace kvt::native_io
