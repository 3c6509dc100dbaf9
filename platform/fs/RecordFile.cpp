#include "platform/fs/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/fs/NativeIo.h"

namespace kvt {
namespace {

// Record errors carry the user's text; the path is known at open only.
FileError SystemError(const std::string& path, const std::error_code& ec) {
  return FileError(FileErrorNumberFor(ec), path);
}

}  // namespace

RecordFile::RecordFile(FileSystem& fs, const std::string& path, std::size_t recordLength)
    : path_(fs.ForWriting(path)), programPath_(path), length_(recordLength) {
  if (recordLength == 0 || recordLength > static_cast<std::size_t>(std::numeric_limits<off_t>::max() / 2)) {
    throw std::invalid_argument("bad record length");
  }
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) throw fs.ErrorFor(path, native_io::LastError());
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw FileError(ErrPathFileAccess, path);
  }
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      programPath_(std::move(other.programPath_)),
      length_(other.length_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    programPath_ = std::move(other.programPath_);
    length_ = other.length_;
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) throw SystemError(programPath_, native_io::LastError());
}

void RecordFile::CheckOpen() const {
  if (fd_ < 0) throw std::logic_error("record file not open");
}

std::uint64_t RecordFile::OffsetOf(std::uint32_t k) const {
  if (k == 0) throw FileError(ErrBadRecordNumber, programPath_);
  const std::uint64_t index = k - 1;
  const auto limit = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - length_;
  if (index != 0 && length_ > limit / index) throw FileError(ErrBadRecordNumber, programPath_);
  return index * length_;
}

std::uintmax_t RecordFile::LengthInBytes() {
  CheckOpen();
  struct stat info {};
  if (::fstat(fd_, &info) != 0) throw SystemError(programPath_, native_io::LastError());
  return static_cast<std::uintmax_t>(info.st_size);
}

std::uint32_t RecordFile::RecordCount() {
  const std::uintmax_t count = (LengthInBytes() + length_ - 1) / length_;
  return count > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                            : static_cast<std::uint32_t>(count);
}

std::string RecordFile::Read(std::uint32_t k) {
  CheckOpen();
  std::uint64_t offset = OffsetOf(k);
  std::string record(length_, '\0');
  std::size_t got = 0;
  while (got < length_) {
    const ssize_t n = ::pread(fd_, record.data() + got, length_ - got, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw SystemError(programPath_, native_io::LastError());
    }
    if (n == 0) break;  // past the end: the rest stays NUL
    got += static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return record;
}

void RecordFile::Write(std::uint32_t k, const std::string& bytes) {
  CheckOpen();
  std::string record = bytes.substr(0, length_);
  record.resize(length_, '\0');
  if (auto ec = native_io::WriteAt(fd_, record.data(), record.size(), OffsetOf(k))) {
    throw SystemError(programPath_, ec);
  }
}

void RecordFile::Flush() {
  CheckOpen();
  if (::fsync(fd_) != 0) throw SystemError(programPath_, native_io::LastError());
}

}  // namespace kvt
