#pragma once
// One field of every record of a file of fixed records, copied into
// memory: a search by halving over it reads no record. RecordFile keeps it
// beside the open file, as it keeps its RecordKeys, and tells it every
// record it writes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvt {

class RecordColumn {
 public:
  RecordColumn(std::size_t offset, std::size_t width) : offset_(offset), width_(width) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Width() const { return width_; }
  std::uint32_t Records() const { return static_cast<std::uint32_t>(width_ == 0 ? 0 : fields_.size() / width_); }
  // Every record of bytes (records of recordLength, a partial tail as
  // one more), afresh.
  void Build(std::string_view bytes, std::size_t recordLength);
  // Afresh from a file read a block at a time: Clear with the file's
  // record count (room kept), then Append each block in order, every
  // block but the last of whole records.
  void Clear(std::uint32_t records);
  void Append(std::string_view bytes, std::size_t recordLength);
  // Record k (from 1) now holds record.
  void Set(std::uint32_t k, std::string_view record);
  // Whether record k's field is already record's (k from 1 to Records()).
  bool Holds(std::uint32_t k, std::string_view record) const;
  void Grow(std::uint32_t records);  // records past the end read as NUL
  // Record k's field (k from 1 to Records()).
  std::string_view Field(std::uint32_t k) const {
    return std::string_view(fields_).substr(std::size_t{k - 1} * width_, width_);
  }

 private:
  std::size_t offset_, width_;
  std::string fields_;  // the field of record k at (k - 1) * width, NUL past a short record
};

}  // namespace kvt
