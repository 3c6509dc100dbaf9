#pragma once
// One 128-byte record of extend.dat: 14 older history slots (newest first),
// "/", the first 13 characters of the student's name, CR LF. Record 1 of
// the file is the header instead: the number of the last record in use.
// Header-only plain data: the program state holds the buffer.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/HistoryEntry.h"

namespace kvt {

inline constexpr std::size_t kExtensionSlots = 14;

class ExtensionRecord {
 public:
  static constexpr std::size_t kLength = 128;
  static constexpr std::size_t kNameCopyWidth = 13;

  ExtensionRecord() : bytes_(kLength, ' ') {}
  explicit ExtensionRecord(std::string_view bytes) : bytes_(HistoryEntry::Fit(bytes, kLength, ' ')) {}

  // slots: up to 112 characters of whole entries, newest first.
  static ExtensionRecord Make(std::string_view slots, std::string_view name) {
    std::string t(slots.substr(0, std::min(slots.size(), kExtensionSlots * HistoryEntry::kWidth)));
    t += '/';
    t += HistoryEntry::Fit(name, kNameCopyWidth, ' ');
    t += "\r\n";
    return ExtensionRecord(t);
  }

  const std::string& Bytes() const { return bytes_; }
  // Slots count from 1 to 14.
  HistoryEntry Slot(std::size_t slot) const {
    const std::size_t s = slot < 1 ? 1 : (slot > kExtensionSlots ? kExtensionSlots : slot);
    return HistoryEntry(std::string_view(bytes_).substr((s - 1) * HistoryEntry::kWidth, HistoryEntry::kWidth));
  }
  // The name copy of a full record (characters 114-126).
  std::string NameCopy() const { return bytes_.substr(113, kNameCopyWidth); }

 private:
  std::string bytes_;
};

// A record whose 14 slots are full and whose link was put back by the
// extension chain check holds that link after them, in characters 113-120,
// and "/" in 121: the width of slots a walk reads, 112 or 120.
inline constexpr std::size_t kRelinkedWidth = (kExtensionSlots + 1) * HistoryEntry::kWidth;
inline std::size_t WalkedExtensionWidth(std::string_view record) {
  const std::size_t slots = kExtensionSlots * HistoryEntry::kWidth;
  const bool relinked = record.size() > kRelinkedWidth && record.substr(slots, 4) == "EXTE" && record[kRelinkedWidth] == '/';
  return relinked ? kRelinkedWidth : slots;
}

// The header record: the number with one leading blank, blank-padded.
inline std::string ExtensionHeaderBytes(std::uint32_t lastRecord) {
  return HistoryEntry::Fit(" " + std::to_string(lastRecord), ExtensionRecord::kLength, ' ');
}

}  // namespace kvt
