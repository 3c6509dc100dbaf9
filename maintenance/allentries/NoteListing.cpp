/*
 * Answers whether a note exists from a sorted array built out of one folder listing. Assign
 * filters the names and sorts them by an integer made from the key's lowered bytes; HoldsNote
 * finds a key's run by binary search and then settles the spelling within it. Both go through
 * Folded, so the listing and the question must keep folding the same way.
 */
#include "maintenance/allentries/NoteListing.h"

#include <algorithm>
#include <cstring>

#include "platform/text/ByteText.h"

namespace kvt::maintenance {

namespace {

constexpr std::string_view kNoteExtension = ".txt";

// The integer's order follows the machine's byte order, not the alphabet, which is enough because
// it is only compared with others made here. key needs at least kWidth bytes; both callers check
// the length first.
std::uint64_t Folded(std::string_view key) {
  static_assert(HistoryEntry::kWidth == sizeof(std::uint64_t));
  std::array<char, HistoryEntry::kWidth> lower{};
  for (std::size_t i = 0; i < lower.size(); ++i) lower[i] = AsciiLower(key[i]);
  std::uint64_t folded = 0;
  std::memcpy(&folded, lower.data(), sizeof folded);
  return folded;
}

}  // namespace

void NoteListing::Assign(const std::vector<FolderEntry>& entries) {
  names_.clear();
  for (const FolderEntry& entry : entries) {
    const std::string_view name = entry.name;
    if (name.size() != kNameBytes || AsciiLower(name.substr(HistoryEntry::kWidth)) != kNoteExtension) continue;
    Name kept;
    kept.folded = Folded(name);
    std::copy(name.begin(), name.end(), kept.spelled.begin());
    kept.plainFile = entry.plainFile;
    names_.push_back(kept);
  }
  std::sort(names_.begin(), names_.end(), [](const Name& a, const Name& b) {
    if (a.folded != b.folded) return a.folded < b.folded;
    return std::memcmp(a.spelled.data(), b.spelled.data(), kNameBytes) < 0;
  });
}

bool NoteListing::HoldsNote(std::string_view key) const {
  if (key.size() != HistoryEntry::kWidth) return false;
  const std::uint64_t folded = Folded(key);
  auto at = std::lower_bound(names_.begin(), names_.end(), folded,
                             [](const Name& n, std::uint64_t f) { return n.folded < f; });
  if (at == names_.end() || at->folded != folded) return false;
  const Name& first = *at;
  // An exact spelling decides even when it is no plain file: the answer is then false, whatever
  // the other cases are.
  for (; at != names_.end() && at->folded == folded; ++at) {
    const char* spelled = at->spelled.data();
    if (std::memcmp(spelled, key.data(), HistoryEntry::kWidth) == 0 &&
        std::string_view(spelled + HistoryEntry::kWidth, kNoteExtension.size()) == kNoteExtension)
      return at->plainFile;
  }
  return first.plainFile;
}

}  // namespace kvt::maintenance
