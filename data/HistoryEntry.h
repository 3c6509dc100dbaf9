#pragma once
// One 8-character history entry: kind letter, staff key, item code, two
// detail characters, day code. The F and E kinds use the eight characters
// differently ("FRESH-" + day, "FORCE" + level + day, "EXTE" + 4 digits).
// Header-only plain data: the program state holds these.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvt {

namespace EntryKind {
inline constexpr char InfractionEntry = 'D';
inline constexpr char ExtraCodeEntry = 'M';       // extra infraction code
inline constexpr char ExtraMinorCodeEntry = 'm';  // extra minor code
inline constexpr char MinorEntry = 'T';
inline constexpr char DirectAssignmentEntry = 'A';
inline constexpr char ContactEntry = 'C';
inline constexpr char BravoEntry = 'B';
inline constexpr char ServedEntry = 'S';
inline constexpr char RestartEntry = 'R';
inline constexpr char FreshStartOrForceLevel = 'F';
inline constexpr char ExtensionLink = 'E';
inline constexpr char FreeEntry = '/';
}  // namespace EntryKind

inline constexpr std::string_view kFreeSlot = "////////";
inline constexpr std::uint32_t kMaxExtensionRecord = 9999;  // four link digits

class HistoryEntry {
 public:
  static constexpr std::size_t kWidth = 8;

  HistoryEntry() { kFreeSlot.copy(text_.data(), kWidth); }
  // Exactly eight bytes: a shorter text is filled with blanks, a longer cut.
  explicit HistoryEntry(std::string_view text) {
    const std::size_t n = text.copy(text_.data(), kWidth);
    std::fill(text_.begin() + static_cast<std::ptrdiff_t>(n), text_.end(), ' ');
  }

  // kind + staffKey (2) + code + details (2) + dayCode (2).
  static HistoryEntry Make(char kind, std::string_view staffKey, char code,
                           std::string_view details, std::string_view dayCode) {
    std::string t(1, kind);
    t += Fit(staffKey, 2, ' ');
    t += code;
    t += Fit(details, 2, ' ');
    t += Fit(dayCode, 2, ' ');
    return HistoryEntry(t);
  }
  // A number past four digits gives a link that reads as damaged rather
  // than one pointing at the wrong record.
  static HistoryEntry Link(std::uint32_t recordNo) {
    if (recordNo > kMaxExtensionRecord) return HistoryEntry("EXTE????");
    std::string digits = std::to_string(recordNo);
    return HistoryEntry("EXTE" + std::string(4 - digits.size(), '0') + digits);
  }
  static HistoryEntry FreshStart(std::string_view dayCode) {
    return HistoryEntry("FRESH-" + Fit(dayCode, 2, ' '));
  }
  static HistoryEntry ForceLevel(char levelDigit, std::string_view dayCode) {
    return HistoryEntry("FORCE" + std::string(1, levelDigit) + Fit(dayCode, 2, ' '));
  }

  // A view of the entry itself: it lives as long as the entry.
  std::string_view Text() const { return std::string_view(text_.data(), kWidth); }
  char Kind() const { return text_[0]; }
  std::string StaffKey() const { return std::string(Text().substr(1, 2)); }
  char Code() const { return text_[3]; }
  std::string Details() const { return std::string(Text().substr(4, 2)); }
  // Characters 7-8; for an extension link these are link digits, not a day.
  std::string DayCode() const { return std::string(Text().substr(6, 2)); }

  // A "/" in the first character ends a history.
  bool IsFree() const { return text_[0] == '/'; }
  bool IsExtensionLink() const { return Text().starts_with("EXTE"); }
  bool IsFreshStart() const { return Text().starts_with("FRESH-"); }
  bool IsForceLevel() const { return Text().starts_with("FORCE"); }
  char ForcedLevel() const { return text_[5]; }

  // The linked record number: four digits, else nothing (a damaged link).
  std::optional<std::uint32_t> LinkNumber() const {
    if (!IsExtensionLink()) return std::nullopt;
    std::uint32_t n = 0;
    for (std::size_t i = 4; i < kWidth; ++i) {
      const char c = text_[i];
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return n;
  }

  bool operator==(const HistoryEntry&) const = default;

  // Pads with fill or cuts to exactly width bytes.
  static std::string Fit(std::string_view text, std::size_t width, char fill) {
    std::string t(text.substr(0, std::min(text.size(), width)));
    t.resize(width, fill);
    return t;
  }

 private:
  std::array<char, kWidth> text_;
};

}  // namespace kvt
