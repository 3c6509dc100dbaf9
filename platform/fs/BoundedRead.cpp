/*
 * Opens a file once, checks its kind and size on that handle, and reads through the same handle,
 * so the bytes come from the very file that passed. OpenChecked does the looking and throws
 * FileError for what it refuses. ReadBounded adds the reading, and the optional, line-wise and
 * whole-copy forms build on it.
 */
#include "platform/fs/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/NativeIo.h"
#include "platform/fs/TextFile.h"

namespace kvt {

namespace {

// Owns one descriptor. A move leaves -1 behind, so the handle is closed once however it is passed
// on.
struct Fd {
  int fd;
  explicit Fd(int handle) : fd(handle) {}
  Fd(Fd&& other) noexcept : fd(other.fd) { other.fd = -1; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Non-blocking, so a FIFO planted under the name cannot hold the open;
// no link is followed, and the kind is checked on the handle itself.
Fd OpenChecked(const FileSystem& fs, const std::string& path, std::size_t limit) {
  const auto native = fs.Resolve(path);
  Fd file{::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW)};
  if (file.fd < 0) throw fs.ErrorFor(path, native_io::LastError(), FileOp::Read);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) throw fs.ErrorFor(path, native_io::LastError(), FileOp::Read);
  if (!S_ISREG(info.st_mode)) throw FileError(ErrNotPlainFile, path, FileOp::Read);
  // A file of exactly limit bytes passes.
  if (static_cast<std::uintmax_t>(info.st_size) > limit) throw FileError(ErrFileTooLarge, path, FileOp::Read);
  return file;
}

}  // namespace

// The returned handle is a temporary, closed at the end of the statement.
void CheckBounded(const FileSystem& fs, const std::string& path, std::size_t limit) { OpenChecked(fs, path, limit); }

void CopyBounded(FileSystem& fs, const std::string& from, const std::string& to, std::size_t limit) {
  CheckBounded(fs, from, limit);
  fs.Copy(from, to);
}

void CopyWholeBounded(FileSystem& fs, const std::string& from, const std::string& to, std::size_t limit) {
  // The whole source is in memory before ReplaceFile is called, so a refused source leaves the
  // target as it was.
  ReplaceFile(fs, to, ReadBounded(fs, from, limit));
}

std::string ReadBounded(const FileSystem& fs, const std::string& path, std::size_t limit) {
  const Fd file = OpenChecked(fs, path, limit);
  // With limit 10, up to 11 bytes are asked for. The largest size_t is kept as it is, because
  // adding one would wrap to 0.
  std::string bytes;
  // One byte past the limit tells a file that grew after the look.
  const std::size_t most = limit == static_cast<std::size_t>(-1) ? limit : limit + 1;
  if (auto ec = native_io::ReadOpenFile(file.fd, bytes, most)) throw fs.ErrorFor(path, ec, FileOp::Read);
  if (bytes.size() > limit) throw FileError(ErrFileTooLarge, path, FileOp::Read);
  return bytes;
}

std::string ReadBoundedIfThere(const FileSystem& fs, const std::string& path, std::size_t limit) {
  try {
    return ReadBounded(fs, path, limit);
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound) throw;
    return "";
  }
}

std::vector<std::string> ReadBoundedLines(const FileSystem& fs, const std::string& path, std::size_t limit) {
  return SplitLines(ReadBounded(fs, path, limit));
}

}  // namespace kvt
