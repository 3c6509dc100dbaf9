#pragma once
// The records of a file of fixed records found by one field: the field's
// bytes without blanks at either end are the key, and a key leads to every
// record holding it, lowest number first. A blank field, or one that
// begins with a NUL byte (a record never written), is no key.
//
// Memory only: RecordFile keeps it beside the open file and tells it every
// record it writes, so it never needs a pass of its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/RecordColumn.h"

namespace kvt {

class RecordKeys {
 public:
  RecordKeys(std::size_t offset, std::size_t width) : fields_(offset, width) {}

  std::size_t Offset() const { return fields_.Offset(); }
  std::size_t Width() const { return fields_.Width(); }
  // Every record of bytes (records of recordLength, a partial tail as
  // one more), afresh.
  void Build(std::string_view bytes, std::size_t recordLength);
  // Record k (from 1) now holds record.
  void Set(std::uint32_t k, std::string_view record);
  // The records holding key, lowest first.
  std::vector<std::uint32_t> Holding(std::string_view key) const;

 private:
  std::uint32_t Records() const { return static_cast<std::uint32_t>(next_.empty() ? 0 : next_.size() - 1); }
  // A key's lowest record and the key's hash, kept so a probe passes
  // other keys without reading their fields.
  struct Slot {
    std::uint32_t record = 0;  // 0 when free
    std::uint32_t hash = 0;
  };

  std::string_view KeyOf(std::uint32_t k) const;
  std::size_t Home(std::uint32_t hash) const { return hash & (slots_.size() - 1); }
  // Its slot, else the free one where it would go.
  std::size_t SlotOf(std::string_view key, std::uint32_t hash) const;
  void Insert(std::uint32_t k);
  void Remove(std::uint32_t k);
  void EraseSlot(std::size_t at);
  void Grow(std::uint32_t records);
  void Rehash(std::size_t slots);

  RecordColumn fields_;
  std::vector<std::uint32_t> next_;  // by record: the next higher record of its key, 0 at the end
  std::vector<Slot> slots_;          // open addressing, linear probing
  std::size_t used_ = 0;             // keys in slots_
};

}  // namespace kvt
