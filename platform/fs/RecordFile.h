#pragma once
// A file of fixed n-byte records, open for the whole run (random access).
// Record k counts from 1 (0 gives FileError 63). A record past the end reads
// as NUL bytes; writing record k extends the file, the gap reading as NUL.
// The record count is the length divided by n, rounded up: a partial tail
// counts as one more record, read padded with NUL.
//
// A pass over every record (a list, a report, recomputing a school) opens a
// Sweep: the first read inside it takes the whole file into memory and the
// later reads come from there, while writes go to the disk and the copy
// alike. Only this handle may write the file while a sweep lives; each
// station works on its own copy of the data files, and the program writes
// an open data file through its one handle only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/FileSystem.h"
#include "platform/fs/RecordColumn.h"
#include "platform/fs/RecordKeys.h"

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
  void Read(std::uint32_t k, std::string& into);  // the same, reusing into's room
  // Record k without a copy where a sweep holds the file (into untouched),
  // else read into into: valid until the next write, reopening or the end
  // of the sweep.
  std::string_view View(std::uint32_t k, std::string& into);
  // The records this handle object read from the disk one at a time (not
  // from a sweep's copy; kept across reopening, as a sweep is), for a check
  // that a lookup reads no more than it must.
  std::uint64_t RecordsRead() const { return recordsRead_; }
  // The whole file as a sweep holds it, else nullptr; valid as View's is.
  const std::string* SweptBytes() { return Image(); }
  // Whether record k holds bytes as Write would store them, without a copy.
  bool Holds(std::uint32_t k, std::string_view bytes);
  void Write(std::uint32_t k, const std::string& bytes);  // padded with NUL/cut to n
  // Whole records first, first + 1, ... in one write (bytes a multiple of n).
  void WriteRecords(std::uint32_t first, std::string_view bytes);
  // What this handle wrote is on the disk when this returns (fdatasync).
  void Flush();
  // Whether this handle wrote since it opened or last flushed: only such a
  // file needs Flush before a change is reported saved.
  bool Unsynced() const { return unsynced_; }
  // Change stamps for a copy of a record held elsewhere (the record
  // screen's student): Changes counts every write tried (a failed one too:
  // part of it may be on the disk) and every opening, closing and
  // replacement; Openings only the last three, after which a record number
  // may name another record. Both belong to the handle object and only grow,
  // across reopening too.
  std::uint64_t Changes() const { return changes_; }
  std::uint64_t Openings() const { return openings_; }
  // Records first to first + count - 1 at once into into (NUL past the
  // end), for a pass that reads a file in order without holding it whole.
  void ReadRecords(std::uint32_t first, std::uint32_t count, std::string& into);
  // Every record at once, a partial tail padded with NUL.
  std::string ReadAllRecords();
  // The whole file replaced by bytes (whole records) in one crash-safe
  // rewrite (ReplaceFile), then reopened: a crash leaves the old file or
  // the new, never a mix. The one way to move records about: a change of
  // more than one record written in place could leave a student nowhere,
  // or twice.
  void ReplaceContents(FileSystem& fs, const std::string& bytes);
  const std::filesystem::path& NativePath() const { return path_; }

  // An index of the records by one field (RecordKeys), kept true by every
  // write of this handle and read from the file at its first use after an
  // opening. Memory only: the file stays the truth, and a caller that finds
  // a record not holding its key has the index read afresh (ForgetKeys).
  // Like a sweep it belongs to the handle object and outlives reopening.
  // Read at once from a sweep's copy, else at its first use.
  void KeepKeys(std::size_t offset, std::size_t width);
  bool KeepsKeys() const { return keys_ != nullptr; }
  // The records whose field, without blanks at either end, is key, lowest
  // first; none when no index is kept.
  std::vector<std::uint32_t> RecordsKeyed(std::string_view key);
  void ForgetKeys() { keysRead_ = false; }

  // A copy of one field of every record (RecordColumn), kept as the index
  // is: true after every write of this handle, read from the file at its
  // first use after an opening (from a sweep's copy inside one), read
  // afresh after ForgetColumn. For a search by halving that reads no
  // record; valid as View's answer is.
  void KeepColumn(std::size_t offset, std::size_t width);
  const RecordColumn& Column();
  void ForgetColumn() { columnRead_ = false; }

  // Sweeps nest; the copy is let go when the outermost one ends or the
  // handle closes. A sweep belongs to the handle object: reopening into it
  // (move assignment) keeps the sweep going over the new file. The copy let
  // go is kept for the next sweep of the same file, in this handle or
  // another, and taken instead of a read only while the file is the one it
  // was (device, inode, length, times) and no write of this process has
  // changed any file in place since (NativeIo's InPlaceWrites): a start
  // sweeps the student file for its rescue copy, closes it, and the
  // opening sweeps it again.
  // How many times a sweep read a whole file from the disk.
  static std::size_t WholeReads();
  class Sweep {
   public:
    explicit Sweep(RecordFile& file);
    ~Sweep();
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

   private:
    RecordFile& file_;
  };

 private:
  void Open(FileSystem& fs);
  std::uint64_t OffsetOf(std::uint32_t k) const;
  void CheckOpen() const;
  // The file in memory while a sweep lives, else nullptr. A file larger
  // than any data set (8,000 students take 2 MB) is never taken whole.
  static constexpr std::uintmax_t kLargestImage = 64u << 20;
  const std::string* Image();
  void DropImage();
  void KeepImage();  // let go, kept for the next sweep of the file
  void Written(std::uint64_t offset, std::string_view records);
  static constexpr std::size_t kColumnBlock = 64u << 10;  // bytes read at a time for the column
  void ReadColumn();
  void ForgetIndexes();

  int fd_ = -1;
  std::filesystem::path path_;
  std::string programPath_;
  std::size_t length_ = 0;
  int sweeps_ = 0;
  bool imageLoaded_ = false;
  bool imageRefused_ = false;
  std::string image_;
  std::unique_ptr<RecordKeys> keys_;
  bool keysRead_ = false;  // keys_ holds what the file holds
  std::unique_ptr<RecordColumn> column_;
  bool columnRead_ = false;  // column_ holds what the file holds
  std::uint64_t recordsRead_ = 0;
  bool unsynced_ = false;
  std::uint64_t changes_ = 0;
  std::uint64_t openings_ = 0;
  void Reopened() {
    ++changes_;
    ++openings_;
  }
};

}  // namespace kvt
