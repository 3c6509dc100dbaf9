#pragma once
// One student's note folder as one listing read it, for the export's note
// column: each note name answers as FileSystem::FileExists would (the
// entry spelled as given, else the one under another case that sorts
// first byte-wise; only a plain file is a note, a link or a folder is
// not), with no look-up a note and no walk of the listing an entry.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/HistoryEntry.h"
#include "platform/fs/FileSystem.h"

namespace kvt::maintenance {

class NoteListing {
 public:
  // Keeps only the names a note can have: a key of an entry's width and
  // ".txt" in any case.
  explicit NoteListing(const std::vector<FolderEntry>& entries = {}) { Assign(entries); }
  // The same for another folder, its room kept.
  void Assign(const std::vector<FolderEntry>& entries);
  // Whether key + ".txt" is a note; key is an entry's width long.
  bool HoldsNote(std::string_view key) const;
  // No name a note can have: no entry needs its key made.
  bool Empty() const { return names_.empty(); }

 private:
  static constexpr std::size_t kNameBytes = HistoryEntry::kWidth + 4;
  struct Name {
    std::uint64_t folded = 0;  // the key's bytes, ASCII letters lowered
    std::array<char, kNameBytes> spelled{};
    bool plainFile = false;
  };
  // By folded key, then byte-wise, so each key's first is the one a
  // look-up under another case finds.
  std::vector<Name> names_;
};

}  // namespace kvt::maintenance
