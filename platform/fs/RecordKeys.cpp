#include "platform/fs/RecordKeys.h"

#include <bit>
#include <cstring>

#include "platform/fs/LinearProbing.h"

namespace kvt {
namespace {

// How many of a word's last bytes (its highest addresses) are blanks.
std::size_t BlanksAtEnd(std::uint64_t word) {
  const std::uint64_t x = word ^ 0x2020202020202020ULL;
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::size_t>(std::countl_zero(x)) / 8;
  } else {
    return static_cast<std::size_t>(std::countr_zero(x)) / 8;
  }
}

// The blanks at the end passed eight at a time (an ID field ends in a few).
std::string_view WithoutBlanks(std::string_view field) {
  std::size_t begin = 0, end = field.size();
  while (end >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, field.data() + end - 8, 8);
    const std::size_t blanks = BlanksAtEnd(word);
    end -= blanks;
    if (blanks < 8) break;
  }
  if (end < 8) {
    while (end > 0 && field[end - 1] == ' ') --end;
  }
  while (begin < end && field[begin] == ' ') ++begin;
  return field.substr(begin, end - begin);
}

// A field's key: empty for a blank field or one never written.
inline std::string_view KeyIn(std::string_view field) {
  const std::string_view key = WithoutBlanks(field);
  return key.empty() || key.front() == '\0' ? std::string_view() : key;
}

std::uint64_t Load(const char* at, std::size_t bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, bytes);
  return word;
}

// Eight bytes at a time, each word mixed in by a multiply, then the whole
// folded so the low bits that pick a slot depend on every byte. A short
// tail is read as two words that overlap (with the length, they tell the
// bytes apart), not byte by byte.
std::uint32_t KeyHash(std::string_view key) {
  const char* p = key.data();
  std::size_t left = key.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ left;
  for (; left > 8; p += 8, left -= 8) {
    h = (h ^ Load(p, 8)) * 0xFF51AFD7ED558CCDULL;
    h ^= h >> 32;
  }
  std::uint64_t tail = 0;
  if (left >= 4) {
    tail = Load(p, 4) | (Load(p + left - 4, 4) << 32);
  } else if (left > 0) {
    tail = std::uint64_t{static_cast<unsigned char>(p[0])} |
           (std::uint64_t{static_cast<unsigned char>(p[left / 2])} << 8) |
           (std::uint64_t{static_cast<unsigned char>(p[left - 1])} << 16);
  }
  h = (h ^ tail) * 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ULL;
  return static_cast<std::uint32_t>(h ^ (h >> 33));
}

std::size_t SlotsFor(std::size_t keys) {
  std::size_t n = 16;
  while (n < keys * 2) n *= 2;
  return n;
}

}  // namespace

std::string_view RecordKeys::KeyOf(std::uint32_t k) const { return KeyIn(fields_.Field(k)); }

std::size_t RecordKeys::SlotOf(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = Home(hash);
  while (slots_[at].record != 0 && (slots_[at].hash != hash || KeyOf(slots_[at].record) != key)) at = (at + 1) & mask;
  return at;
}

void RecordKeys::Build(std::string_view bytes, std::size_t recordLength) {
  fields_.Build(bytes, recordLength);
  const std::uint32_t count = fields_.Records();
  next_.assign(std::size_t{count} + 1, 0);
  slots_.assign(SlotsFor(count), Slot{});
  used_ = 0;
  // Highest first, so each record goes to the front of its key's list;
  // each field trimmed and hashed once, and a probe passes other keys by
  // their hashes.
  const std::size_t mask = slots_.size() - 1;
  for (std::uint32_t k = count; k >= 1; --k) {
    const std::string_view key = KeyIn(fields_.Field(k));
    if (key.empty()) continue;
    const std::uint32_t hash = KeyHash(key);
    std::size_t at = Home(hash);
    while (slots_[at].record != 0 && (slots_[at].hash != hash || KeyOf(slots_[at].record) != key)) at = (at + 1) & mask;
    if (slots_[at].record == 0) {
      slots_[at] = Slot{k, hash};
      ++used_;
    } else {
      next_[k] = slots_[at].record;
      slots_[at].record = k;
    }
  }
}

void RecordKeys::Set(std::uint32_t k, std::string_view record) {
  if (k == 0) return;
  if (k > Records()) Grow(k);
  if (fields_.Holds(k, record)) return;
  Remove(k);
  fields_.Set(k, record);
  Insert(k);
}

std::vector<std::uint32_t> RecordKeys::Holding(std::string_view key) const {
  std::vector<std::uint32_t> records;
  if (key.empty() || slots_.empty()) return records;
  for (std::uint32_t k = slots_[SlotOf(key, KeyHash(key))].record; k != 0; k = next_[k]) records.push_back(k);
  return records;
}

void RecordKeys::Insert(std::uint32_t k) {
  const std::string_view key = KeyOf(k);
  next_[k] = 0;
  if (key.empty()) return;
  if (slots_.empty()) Rehash(SlotsFor(1));
  const std::uint32_t hash = KeyHash(key);
  const std::size_t at = SlotOf(key, hash);
  const std::uint32_t head = slots_[at].record;
  if (head == 0) {
    slots_[at] = Slot{k, hash};
    if (++used_ * 2 > slots_.size()) Rehash(slots_.size() * 2);
    return;
  }
  if (k < head) {
    next_[k] = head;
    slots_[at].record = k;
    return;
  }
  std::uint32_t p = head;
  while (next_[p] != 0 && next_[p] < k) p = next_[p];
  next_[k] = next_[p];
  next_[p] = k;
}

void RecordKeys::Remove(std::uint32_t k) {
  const std::string_view key = KeyOf(k);
  if (key.empty() || slots_.empty()) return;
  const std::size_t at = SlotOf(key, KeyHash(key));
  const std::uint32_t head = slots_[at].record;
  if (head == k) {
    if (next_[k] != 0) {
      slots_[at].record = next_[k];
    } else {
      EraseSlot(at);
      --used_;
    }
  } else if (head != 0) {
    std::uint32_t p = head;
    while (next_[p] != 0 && next_[p] != k) p = next_[p];
    if (next_[p] == k) next_[p] = next_[k];
  }
  next_[k] = 0;
}

void RecordKeys::EraseSlot(std::size_t at) { EraseProbedSlot(slots_, at); }

void RecordKeys::Grow(std::uint32_t records) {
  fields_.Grow(records);
  next_.resize(std::size_t{records} + 1, 0);
}

void RecordKeys::Rehash(std::size_t slots) {
  const std::vector<Slot> old = std::move(slots_);
  slots_.assign(slots, Slot{});
  const std::size_t mask = slots - 1;
  // Each key is there once: its slot is the first free one from its home.
  for (const Slot& kept : old) {
    if (kept.record == 0) continue;
    std::size_t at = Home(kept.hash);
    while (slots_[at].record != 0) at = (at + 1) & mask;
    slots_[at] = kept;
  }
}

}  // namespace kvt
