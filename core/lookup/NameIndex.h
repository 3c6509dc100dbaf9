#pragma once
// The student file's kept copy of every name (RecordColumn) indexed by
// name key, and whether its students lie in name order: a look-up by name
// then lands where a halving over the copy would, without halving. Kept
// beside the copy and told each change of it; the copy stays what the
// search trusts, the file what it checks.

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "core/lookup/NameOrder.h"
#include "platform/fs/RecordColumn.h"

namespace kvt {

class NameIndex final : public ColumnIndex {
 public:
  void Reread() override {
    stale_ = true;
    halvedSinceReread_ = 0;
  }
  void Changed(const RecordColumn& column, std::uint32_t k, std::string_view before) override;

  // While records 1 to students of column lie in name order: the first of
  // them whose key is key (where a halving over them lands). 0 when the
  // order is broken or the key not found there: the caller halves. Built
  // once the caller has halved kBuildAfter times since the column was
  // read afresh: a whole-file rewrite followed by a search or two (an
  // import's line) does not pay for a pass over every name.
  std::uint32_t FirstInOrder(const RecordColumn& column, std::uint32_t students, const NameKey& key);
  static constexpr int kBuildAfter = 16;

 private:
  // A key's lowest record as far as the changes told (none when a change
  // lost the key: the search then halves) and the key's hash.
  struct Slot {
    std::uint32_t record = 0;  // 0 when free
    std::uint32_t hash = 0;
  };

  void Rebuild(const RecordColumn& column);
  std::size_t Home(std::uint32_t hash) const { return hash & (slots_.size() - 1); }
  // The key's slot, else the free one where it would go; a slot of record
  // `was` counts as the key's (its field changed from key).
  std::size_t SlotOf(const RecordColumn& column, const NameKey& key, std::uint32_t hash, std::uint32_t was = 0) const;
  void Add(const RecordColumn& column, std::uint32_t k, const NameKey& key);
  void Remove(const RecordColumn& column, std::uint32_t k, const NameKey& key);
  void EraseSlot(std::size_t at);
  void Rehash(std::size_t slots);
  void CheckOrderAt(const RecordColumn& column, std::uint32_t d);

  bool stale_ = true;
  int halvedSinceReread_ = 0;
  std::uint32_t known_ = 0;        // the column's records when last told
  std::vector<Slot> slots_;        // open addressing, linear probing
  std::size_t used_ = 0;           // keys in slots_
  std::set<std::uint32_t> descents_;  // each d whose key is above d + 1's
};

}  // namespace kvt
