#include "platform/fs/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/fs/FolderListings.h"
#include "platform/fs/NativeIo.h"
#include "platform/fs/TextFile.h"

namespace kvt {
namespace {

// Record errors carry the user's text; the path is known at open only.
FileError SystemError(const std::string& path, const std::error_code& ec, FileOp op) {
  return FileError(FileErrorNumberFor(ec), path, op);
}

// Whether a record that reads as record (NUL past its end) holds what
// writing bytes would store: bytes cut or padded with NUL to n.
bool HeldAs(std::string_view record, std::string_view bytes, std::size_t n) {
  record = record.substr(0, std::min(record.size(), n));
  bytes = bytes.substr(0, std::min(bytes.size(), n));
  const std::size_t common = std::min(record.size(), bytes.size());
  const auto nulOnly = [](std::string_view t) { return t.find_first_not_of('\0') == std::string_view::npos; };
  return record.substr(0, common) == bytes.substr(0, common) && nulOnly(record.substr(common)) &&
         nulOnly(bytes.substr(common));
}

// Reads up to size bytes at offset; fewer only at the end of the file.
std::size_t ReadAt(int fd, char* data, std::size_t size, std::uint64_t offset, const std::string& path) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, data + got, size - got, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw SystemError(path, native_io::LastError(), FileOp::Read);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return got;
}

// The copy a sweep held, kept past the sweep's end (or the handle's
// closing) for the next opening of the same file: a start sweeps the
// student file for its rescue copy, then reopens it and sweeps it again.
// Taken only while the file is the same one, unchanged: the same device,
// inode, length and times, and no write of this process in place since.
struct KeptImage {
  std::filesystem::path path;
  struct stat stamp {};
  std::uint64_t inPlaceWrites = 0;
  std::string bytes;
};
KeptImage& Kept() {
  static KeptImage kept;
  return kept;
}
std::size_t wholeReads = 0;

bool SameStamp(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

std::size_t RecordFile::WholeReads() { return wholeReads; }

RecordFile::RecordFile(FileSystem& fs, const std::string& path, std::size_t recordLength)
    : path_(fs.ForWriting(path)), programPath_(path), length_(recordLength) {
  if (recordLength == 0 || recordLength > static_cast<std::size_t>(std::numeric_limits<off_t>::max() / 2)) {
    throw std::invalid_argument("bad record length");
  }
  Open(fs);
}

void RecordFile::Open(FileSystem& fs) {
  Reopened();
  const OwnChange change(path_);  // created when missing
  // Never a FIFO or device planted under the name (EINVAL).
  fd_ = native_io::OpenToWrite(path_, O_RDWR | O_CREAT, 0666);
  if (fd_ < 0) {
    if (errno == EINVAL) throw FileError(ErrPathFileAccess, programPath_, FileOp::Open);
    throw fs.ErrorFor(programPath_, native_io::LastError(), FileOp::Open);
  }
}

void RecordFile::ReplaceContents(FileSystem& fs, const std::string& bytes) {
  CheckOpen();
  if (bytes.size() % length_ != 0) throw std::invalid_argument("partial record");
  Reopened();
  // Closed across the replace: a share refuses to rename over a file any
  // handle holds open.
  ::close(std::exchange(fd_, -1));
  try {
    ReplaceFile(fs, path_.string(), bytes, ".tmp");
  } catch (...) {
    Open(fs);
    throw;
  }
  const bool keysInUse = std::exchange(keysRead_, false), columnInUse = std::exchange(columnRead_, false);
  Open(fs);
  unsynced_ = false;  // ReplaceFile synced the new file
  if (imageLoaded_) image_ = bytes;
  if (keysInUse) {
    keys_->Build(bytes, length_);
    keysRead_ = true;
  }
  if (columnInUse) {
    column_->Build(bytes, length_);
    columnRead_ = true;
  }
}

void RecordFile::ReadRecords(std::uint32_t first, std::uint32_t count, std::string& into) {
  CheckOpen();
  const std::uint64_t offset = OffsetOf(first);
  into.resize(std::size_t{count} * length_);
  std::size_t got = 0;
  if (const std::string* image = Image()) {
    if (offset < image->size()) got = image->copy(into.data(), into.size(), static_cast<std::size_t>(offset));
  } else {
    got = ReadAt(fd_, into.data(), into.size(), offset, programPath_);
  }
  std::fill(into.begin() + static_cast<std::ptrdiff_t>(got), into.end(), '\0');  // past the end
}

std::string RecordFile::ReadAllRecords() {
  const auto size = static_cast<std::size_t>(std::uintmax_t{RecordCount()} * length_);
  if (const std::string* image = Image()) {
    std::string bytes = *image;  // copied once, only the partial tail padded
    bytes.resize(size, '\0');
    return bytes;
  }
  std::string bytes(size, '\0');
  ReadAt(fd_, bytes.data(), bytes.size(), 0, programPath_);
  return bytes;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      programPath_(std::move(other.programPath_)),
      length_(other.length_),
      recordsRead_(other.recordsRead_),
      unsynced_(std::exchange(other.unsynced_, false)),
      changes_(other.changes_),
      openings_(other.openings_) {
  other.DropImage();
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    programPath_ = std::move(other.programPath_);
    length_ = other.length_;
    // Reopened on the same file, its writes of before still want a sync.
    unsynced_ = unsynced_ || std::exchange(other.unsynced_, false);
    // Reopening into this handle is a change of it, whatever the other saw.
    changes_ = std::max(changes_, other.changes_);
    openings_ = std::max(openings_, other.openings_);
    Reopened();
    ForgetIndexes();  // kept, but of the file opened now
    DropImage();
    other.DropImage();
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::Close() {
  Reopened();
  KeepImage();
  ForgetIndexes();
  if (fd_ < 0) return;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) throw SystemError(programPath_, native_io::LastError(), FileOp::Write);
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
  if (const std::string* image = Image()) return image->size();
  struct stat info {};
  if (::fstat(fd_, &info) != 0) throw SystemError(programPath_, native_io::LastError(), FileOp::Read);
  return static_cast<std::uintmax_t>(info.st_size);
}

std::uint32_t RecordFile::RecordCount() {
  const std::uintmax_t count = (LengthInBytes() + length_ - 1) / length_;
  return count > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                            : static_cast<std::uint32_t>(count);
}

std::string RecordFile::Read(std::uint32_t k) {
  std::string record;
  Read(k, record);
  return record;
}

void RecordFile::Read(std::uint32_t k, std::string& into) {
  CheckOpen();
  const std::uint64_t offset = OffsetOf(k);
  into.resize(length_);
  std::size_t got = 0;
  if (const std::string* image = Image()) {
    if (offset < image->size()) got = image->copy(into.data(), length_, static_cast<std::size_t>(offset));
  } else {
    got = ReadAt(fd_, into.data(), length_, offset, programPath_);
    ++recordsRead_;
  }
  std::fill(into.begin() + static_cast<std::ptrdiff_t>(got), into.end(), '\0');  // past the end
}

std::string_view RecordFile::View(std::uint32_t k, std::string& into) {
  CheckOpen();
  const std::uint64_t offset = OffsetOf(k);
  if (const std::string* image = Image(); image && offset + length_ <= image->size()) {
    return std::string_view(*image).substr(static_cast<std::size_t>(offset), length_);
  }
  Read(k, into);
  return into;
}

bool RecordFile::Holds(std::uint32_t k, std::string_view bytes) {
  CheckOpen();
  const std::uint64_t offset = OffsetOf(k);
  const std::string* image = Image();
  if (image == nullptr) {
    const std::string record = Read(k);
    return HeldAs(record, bytes, length_);
  }
  std::string_view record;
  if (offset < image->size()) record = std::string_view(*image).substr(static_cast<std::size_t>(offset), length_);
  // Past the end the file reads NUL: compare as if padded.
  return HeldAs(record, bytes, length_);
}

void RecordFile::Write(std::uint32_t k, const std::string& bytes) {
  CheckOpen();
  std::string record = bytes.substr(0, length_);
  record.resize(length_, '\0');
  const std::uint64_t offset = OffsetOf(k);
  ++changes_;
  unsynced_ = true;  // also when it fails: part of it may be in the file
  if (auto ec = native_io::WriteAt(fd_, record.data(), record.size(), offset)) {
    DropImage();  // the disk may hold part of the record: read it afresh
    ForgetIndexes();
    throw SystemError(programPath_, ec, FileOp::Write);
  }
  Written(offset, record);
}

void RecordFile::WriteRecords(std::uint32_t first, std::string_view bytes) {
  CheckOpen();
  if (bytes.size() % length_ != 0) throw std::invalid_argument("partial record");
  if (bytes.empty()) return;
  const std::uint64_t offset = OffsetOf(first);
  OffsetOf(static_cast<std::uint32_t>(first + bytes.size() / length_ - 1));  // the last one's number is good too
  ++changes_;
  unsynced_ = true;
  if (auto ec = native_io::WriteAt(fd_, bytes.data(), bytes.size(), offset)) {
    DropImage();
    ForgetIndexes();
    throw SystemError(programPath_, ec, FileOp::Write);
  }
  Written(offset, bytes);
}

// The copy in memory and the index follow what reached the disk.
void RecordFile::Written(std::uint64_t offset, std::string_view records) {
  const auto at = static_cast<std::size_t>(offset);
  if (imageLoaded_) {
    if (image_.size() < at + records.size()) image_.resize(at + records.size(), '\0');
    image_.replace(at, records.size(), records);
  }
  for (std::size_t done = 0; done < records.size(); done += length_) {
    const auto k = static_cast<std::uint32_t>((at + done) / length_ + 1);
    if (keysRead_) keys_->Set(k, records.substr(done, length_));
    if (columnRead_) column_->Set(k, records.substr(done, length_));
  }
}

void RecordFile::ForgetIndexes() {
  keysRead_ = false;
  columnRead_ = false;
}

void RecordFile::KeepKeys(std::size_t offset, std::size_t width) {
  if (!keys_ || keys_->Offset() != offset || keys_->Width() != width) {
    if (width == 0 || offset + width > length_) throw std::invalid_argument("key outside the record");
    keys_ = std::make_unique<RecordKeys>(offset, width);
    keysRead_ = false;
  }
  if (keysRead_ || fd_ < 0) return;
  if (const std::string* image = Image()) {
    keys_->Build(*image, length_);
    keysRead_ = true;
  }
}

std::vector<std::uint32_t> RecordFile::RecordsKeyed(std::string_view key) {
  CheckOpen();
  if (!keys_) return {};
  if (!keysRead_) {
    if (const std::string* image = Image()) {
      keys_->Build(*image, length_);
    } else {
      keys_->Build(ReadAllRecords(), length_);
    }
    keysRead_ = true;
  }
  return keys_->Holding(key);
}

void RecordFile::KeepColumn(std::size_t offset, std::size_t width) {
  if (!column_ || column_->Offset() != offset || column_->Width() != width) {
    if (width == 0 || offset + width > length_) throw std::invalid_argument("field outside the record");
    column_ = std::make_unique<RecordColumn>(offset, width);
    columnRead_ = false;
  }
}

const RecordColumn& RecordFile::Column() {
  CheckOpen();
  if (!column_) throw std::logic_error("no column kept");
  if (!columnRead_) {
    if (const std::string* image = Image()) {
      column_->Build(*image, length_);
    } else {
      ReadColumn();
    }
    columnRead_ = true;
  }
  return *column_;
}

// A block of records at a time through one buffer, each field appended:
// the whole file copied into room filled with NULs first (a name is 28
// bytes of a student's 256) cost a pass at 30,000 students more than its
// 100 lines.
void RecordFile::ReadColumn() {
  const std::uint32_t count = RecordCount();
  const auto perBlock = static_cast<std::uint32_t>(std::max<std::size_t>(1, kColumnBlock / length_));
  column_->Clear(count);
  std::string block;
  for (std::uint64_t first = 1; first <= count; first += perBlock) {
    const auto records = static_cast<std::uint32_t>(std::min<std::uint64_t>(perBlock, count - first + 1));
    ReadRecords(static_cast<std::uint32_t>(first), records, block);
    column_->Append(block, length_);
  }
}

void RecordFile::Flush() {
  CheckOpen();
  if (auto ec = native_io::SyncData(fd_)) throw SystemError(programPath_, ec, FileOp::Write);
  unsynced_ = false;
}

const std::string* RecordFile::Image() {
  if (sweeps_ == 0 || imageRefused_) return nullptr;
  if (!imageLoaded_) {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw SystemError(programPath_, native_io::LastError(), FileOp::Read);
    if (static_cast<std::uintmax_t>(info.st_size) > kLargestImage) {
      imageRefused_ = true;  // a damaged, huge file is read record by record
      return nullptr;
    }
    KeptImage& kept = Kept();
    if (kept.path == path_ && kept.inPlaceWrites == native_io::InPlaceWrites() && SameStamp(kept.stamp, info)) {
      image_ = std::move(kept.bytes);
    } else {
      // Read as it comes, into room reserved once: a buffer of the file's
      // size filled with NULs first costs the start as much as the read.
      std::string bytes;
      if (auto ec = native_io::ReadOpenFile(fd_, bytes)) throw SystemError(programPath_, ec, FileOp::Read);
      image_ = std::move(bytes);
      ++wholeReads;
    }
    kept = KeptImage{};
    imageLoaded_ = true;
  }
  return &image_;
}

void RecordFile::KeepImage() {
  struct stat info {};
  if (!imageLoaded_ || fd_ < 0 || ::fstat(fd_, &info) != 0 || static_cast<std::uintmax_t>(info.st_size) != image_.size()) {
    return DropImage();
  }
  Kept() = KeptImage{path_, info, native_io::InPlaceWrites(), std::move(image_)};
  DropImage();
}

void RecordFile::DropImage() {
  imageLoaded_ = false;
  imageRefused_ = false;
  std::string().swap(image_);
}

RecordFile::Sweep::Sweep(RecordFile& file) : file_(file) { ++file_.sweeps_; }

RecordFile::Sweep::~Sweep() {
  if (--file_.sweeps_ == 0) file_.KeepImage();
}

}  // namespace kvt
