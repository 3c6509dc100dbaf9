#include "platform/fs/RecordKeys.h"

namespace kvt {
namespace {

std::string_view WithoutBlanks(std::string_view field) {
  const std::size_t begin = field.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return field.substr(begin, field.find_last_not_of(' ') - begin + 1);
}

// FNV-1a, then mixed so the low bits that pick a slot depend on every byte.
std::uint64_t KeyHash(std::string_view key) {
  std::uint64_t h = 14695981039346656037ULL;
  for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  return h ^ (h >> 33);
}

std::size_t SlotsFor(std::size_t keys) {
  std::size_t n = 16;
  while (n < keys * 2) n *= 2;
  return n;
}

}  // namespace

std::string_view RecordKeys::KeyOf(std::uint32_t k) const {
  const std::string_view key = WithoutBlanks(fields_.Field(k));
  return key.empty() || key.front() == '\0' ? std::string_view() : key;
}

std::size_t RecordKeys::Home(std::string_view key) const { return KeyHash(key) & (slots_.size() - 1); }

std::size_t RecordKeys::SlotOf(std::string_view key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = Home(key);
  while (slots_[at] != 0 && KeyOf(slots_[at]) != key) at = (at + 1) & mask;
  return at;
}

void RecordKeys::Build(std::string_view bytes, std::size_t recordLength) {
  fields_.Build(bytes, recordLength);
  const std::uint32_t count = fields_.Records();
  next_.assign(std::size_t{count} + 1, 0);
  slots_.assign(SlotsFor(count), 0);
  used_ = 0;
  // Highest first, so each record goes to the front of its key's list.
  for (std::uint32_t k = count; k >= 1; --k) Insert(k);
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
  for (std::uint32_t k = slots_[SlotOf(key)]; k != 0; k = next_[k]) records.push_back(k);
  return records;
}

void RecordKeys::Insert(std::uint32_t k) {
  const std::string_view key = KeyOf(k);
  next_[k] = 0;
  if (key.empty()) return;
  if (slots_.empty()) Rehash(SlotsFor(1));
  const std::size_t at = SlotOf(key);
  const std::uint32_t head = slots_[at];
  if (head == 0) {
    slots_[at] = k;
    if (++used_ * 2 > slots_.size()) Rehash(slots_.size() * 2);
    return;
  }
  if (k < head) {
    next_[k] = head;
    slots_[at] = k;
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
  const std::size_t at = SlotOf(key);
  const std::uint32_t head = slots_[at];
  if (head == k) {
    if (next_[k] != 0) {
      slots_[at] = next_[k];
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

// Linear probing without markers: the keys behind the freed slot move up
// where their probe would otherwise stop short of them.
void RecordKeys::EraseSlot(std::size_t at) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = at;
  for (std::size_t j = (hole + 1) & mask; slots_[j] != 0; j = (j + 1) & mask) {
    const std::size_t home = Home(KeyOf(slots_[j]));
    const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole] = 0;
}

void RecordKeys::Grow(std::uint32_t records) {
  fields_.Grow(records);
  next_.resize(std::size_t{records} + 1, 0);
}

void RecordKeys::Rehash(std::size_t slots) {
  const std::vector<std::uint32_t> old = std::move(slots_);
  slots_.assign(slots, 0);
  for (std::uint32_t head : old) {
    if (head != 0) slots_[SlotOf(KeyOf(head))] = head;
  }
}

}  // namespace kvt
