#include "core/lookup/NameIndex.h"

#include <algorithm>
#include <cstring>

#include "platform/fs/LinearProbing.h"

namespace kvt {
namespace {

NameKey KeyAt(const RecordColumn& column, std::uint32_t k) { return MakeNameKey(column.Field(k)); }
bool HoldsKey(const RecordColumn& column, std::uint32_t k, const NameKey& key) {
  return CompareNameKey(column.Field(k), key) == 0;
}

std::uint32_t HashOf(const NameKey& key) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  for (std::size_t at = 0; at < key.bytes.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, key.bytes.data() + at, std::min<std::size_t>(8, key.bytes.size() - at));
    h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
    h ^= h >> 32;
  }
  h *= 0xC4CEB9FE1A85EC53ULL;
  return static_cast<std::uint32_t>(h ^ (h >> 33));
}

// Past a run this long of one name the search halves instead.
constexpr int kLongestRun = 64;

std::size_t SlotsFor(std::size_t keys) {
  std::size_t n = 16;
  while (n < keys * 2) n *= 2;
  return n;
}

}  // namespace

std::size_t NameIndex::SlotOf(const RecordColumn& column, const NameKey& key, std::uint32_t hash, std::uint32_t was) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = Home(hash);
  while (slots_[at].record != 0) {
    const Slot& slot = slots_[at];
    if (slot.record == was) return at;
    if (slot.hash == hash && HoldsKey(column, slot.record, key)) return at;
    at = (at + 1) & mask;
  }
  return at;
}

void NameIndex::Rehash(std::size_t slots) {
  std::vector<Slot> old(slots, Slot{});
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.record == 0) continue;
    std::size_t at = Home(slot.hash);
    while (slots_[at].record != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
  }
}

void NameIndex::Add(const RecordColumn& column, std::uint32_t k, const NameKey& key) {
  const std::uint32_t hash = HashOf(key);
  Slot& slot = slots_[SlotOf(column, key, hash)];
  if (slot.record == 0) {
    slot = {k, hash};
    if (++used_ * 2 > slots_.size()) Rehash(slots_.size() * 2);
  } else if (k < slot.record) {
    slot.record = k;
  }
}

// k no longer holds key: when the slot was k's, it goes to k + 1 if that
// holds the key, else is freed (in a file in order a name's records lie
// together; a record of the key elsewhere is then not found here, and the
// search halves).
void NameIndex::Remove(const RecordColumn& column, std::uint32_t k, const NameKey& key) {
  const std::size_t at = SlotOf(column, key, HashOf(key), k);
  if (slots_[at].record != k) return;
  if (k < known_ && HoldsKey(column, k + 1, key)) {
    slots_[at].record = k + 1;
  } else {
    EraseSlot(at);
  }
}

void NameIndex::EraseSlot(std::size_t at) {
  EraseProbedSlot(slots_, at);
  --used_;
}

void NameIndex::CheckOrderAt(const RecordColumn& column, std::uint32_t d) {
  if (d < 1 || d >= known_) return;
  if (CompareNameKeys(column.Field(d + 1), column.Field(d)) < 0) {
    descents_.insert(d);
  } else {
    descents_.erase(d);
  }
}

void NameIndex::Rebuild(const RecordColumn& column) {
  known_ = column.Records();
  slots_.assign(SlotsFor(known_), Slot{});
  used_ = 0;
  descents_.clear();
  // Highest first, so each key's slot ends at its lowest record.
  NameKey after{};
  for (std::uint32_t k = known_; k >= 1; --k) {
    const NameKey key = KeyAt(column, k);
    const std::uint32_t hash = HashOf(key);
    Slot& slot = slots_[SlotOf(column, key, hash)];
    if (slot.record == 0) ++used_;
    slot = {k, hash};
    if (k < known_ && std::memcmp(after.bytes.data(), key.bytes.data(), key.bytes.size()) < 0) descents_.insert(k);
    after = key;
  }
  stale_ = false;
}

void NameIndex::Changed(const RecordColumn& column, std::uint32_t k, std::string_view before) {
  if (stale_) return;
  const std::uint32_t records = column.Records();
  if (k > known_) {
    // Grown by a write past the end: the records between are NUL.
    const std::uint32_t old = known_;
    known_ = records;
    for (std::uint32_t r = old + 1; r <= records; ++r) Add(column, r, KeyAt(column, r));
    for (std::uint32_t d = std::max<std::uint32_t>(old, 1); d < records; ++d) CheckOrderAt(column, d);
    return;
  }
  if (records != known_) {
    stale_ = true;
    return;
  }
  const NameKey was = MakeNameKey(before), now = KeyAt(column, k);
  if (was == now) return;
  Remove(column, k, was);
  Add(column, k, now);
  CheckOrderAt(column, k - 1);
  CheckOrderAt(column, k);
}

std::uint32_t NameIndex::FirstInOrder(const RecordColumn& column, std::uint32_t students, const NameKey& key) {
  if (stale_ || known_ != column.Records()) {
    if (++halvedSinceReread_ <= kBuildAfter) return 0;
    Rebuild(column);
  }
  if (students > known_ || (!descents_.empty() && *descents_.begin() < students)) return 0;
  std::uint32_t at = slots_[SlotOf(column, key, HashOf(key))].record;
  if (at == 0 || at > students) return 0;
  // A key lost and then found again may sit above its first record; in
  // order that one lies in the run just before.
  for (int run = 0; at > 1 && HoldsKey(column, at - 1, key); --at) {
    if (++run > kLongestRun) return 0;
  }
  return at;
}

}  // namespace kvt
