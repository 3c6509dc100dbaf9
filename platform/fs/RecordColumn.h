#pragma once
// One field of every record of a file of fixed records, copied into
// memory: a search by halving over it reads no record. RecordFile keeps it
// beside the open file, as it keeps its RecordKeys, and tells it every
// record it writes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kvt {

class RecordColumn;

// What a caller keeps of a column by its own key (an index), told of
// every change, so it needs a pass of its own only after the column is
// read afresh.
class ColumnIndex {
 public:
  virtual ~ColumnIndex() = default;
  // The column is being read afresh: whatever was kept is stale.
  virtual void Reread() = 0;
  // Record k's field was before (empty for a record past the old end);
  // records the column grew by lie between, NUL.
  virtual void Changed(const RecordColumn& column, std::uint32_t k, std::string_view before) = 0;
};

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

  // The index of this kind kept beside the column, made at the first ask
  // (one kind at a time): a cache of the fields, so asking changes no field.
  template <typename Index>
  Index& KeptIndex() const {
    if (!index_ || indexKind_ != &kKindOf<Index>) {
      index_ = std::make_unique<Index>();
      indexKind_ = &kKindOf<Index>;
    }
    return static_cast<Index&>(*index_);
  }

 private:
  std::size_t offset_, width_;
  std::string fields_;  // the field of record k at (k - 1) * width, NUL past a short record
  template <typename Index>
  static constexpr char kKindOf = 0;  // its address names the kind (no cast a search)
  mutable std::unique_ptr<ColumnIndex> index_;
  mutable const char* indexKind_ = nullptr;
  std::string before_;  // a changed field as it was, for the index
};

}  // namespace kvt
