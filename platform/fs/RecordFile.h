#pragma once
// A file of fixed n-byte records, open for the whole run (random access).
// Record k counts from 1 (0 gives FileError 63). A record past the end reads
// as NUL bytes; writing record k extends the file, the gap reading as NUL.
// The record count is the length divided by n, rounded up: a partial tail
// counts as one more record, read padded with NUL.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/fs/FileSystem.h"

namespace kvt {

class RecordFile {
 public:
  RecordFile() = default;
  // Opens (creating when missing) for reading and writing; n must be > 0.
  RecordFile(FileSystem& fs, const std::string& path, std::size_t recordLength);
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  bool IsOpen() const { return fd_ >= 0; }
  void Close();
  std::size_t RecordLength() const { return length_; }
  std::uint32_t RecordCount();              // LOF / n, a partial tail rounded up
  std::uintmax_t LengthInBytes();
  std::string Read(std::uint32_t k);        // exactly n bytes
  void Write(std::uint32_t k, const std::string& bytes);  // padded with NUL/cut to n
  void Flush();                             // synced to disk
  const std::filesystem::path& NativePath() const { return path_; }

 private:
  std::uint64_t OffsetOf(std::uint32_t k) const;
  void CheckOpen() const;

  int fd_ = -1;
  std::filesystem::path path_;
  std::string programPath_;
  std::size_t length_ = 0;
};

}  // namespace kvt
