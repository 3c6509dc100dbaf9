/*
 * Reads and builds the text of single extension records on strings alone, leaving the writing to
 * the caller. LinkSlot, LinkTarget and LinkText all rest on FirstLinkSlot, so they agree on which
 * link counts. The builders draw the link and the name part from the old record, which must
 * therefore still be intact when they are called.
 */
#include "maintenance/repairs/ExtensionLayouts.h"

#include "data/ExtensionRecord.h"
#include "data/HistoryEntry.h"

namespace kvt {
namespace {

constexpr std::size_t kNamePartAt = 113;  // character 114
constexpr std::size_t kShortNameWidth = 5;
constexpr std::size_t kBodyWidth = ExtensionRecord::kLength - 2;  // before CR LF

// The text is fitted to 126 bytes before CR LF goes on, which puts the line end at 127-128.
std::string Padded(std::string text) { return HistoryEntry::Fit(text, kBodyWidth, ' ') + "\r\n"; }

// An "/" as the eighth character means the name starts after it: "ABCDEFG/HIJKL" gives "HIJKL".
std::string CutAtInnerSlash(std::string_view part) {
  const std::size_t inner = 7;
  if (part.size() > inner && part[inner] == '/') return std::string(part.substr(inner + 1, kShortNameWidth));
  return std::string(part);
}

std::string LinkText(std::string_view record) {
  const std::size_t slot = LinkSlot(record);
  if (slot == 0) return std::string(kFreeSlot);
  return std::string(record.substr((slot - 1) * HistoryEntry::kWidth, HistoryEntry::kWidth));
}

}  // namespace

std::size_t FirstLinkSlot(std::string_view slots) {
  // A last piece shorter than a slot is not read: 20 characters give two slots.
  for (std::size_t slot = 1; slot * HistoryEntry::kWidth <= slots.size(); ++slot) {
    const HistoryEntry entry(slots.substr((slot - 1) * HistoryEntry::kWidth, HistoryEntry::kWidth));
    if (entry.IsFree()) return 0;
    if (entry.IsExtensionLink()) return slot;
  }
  return 0;
}

std::optional<std::uint32_t> FirstLinkTarget(std::string_view slots) {
  const std::size_t slot = FirstLinkSlot(slots);
  if (slot == 0) return std::nullopt;
  // Nothing comes back both for a missing link and for one without a readable number; callers that
  // turn it into 0 treat the two alike.
  return HistoryEntry(slots.substr((slot - 1) * HistoryEntry::kWidth, HistoryEntry::kWidth)).LinkNumber();
}

std::size_t LinkSlot(std::string_view record) { return FirstLinkSlot(record.substr(0, WalkedExtensionWidth(record))); }

std::optional<std::uint32_t> LinkTarget(std::string_view record) {
  return FirstLinkTarget(record.substr(0, WalkedExtensionWidth(record)));
}

std::string NamePart(std::string_view record) {
  if (record.size() >= kNamePartAt + ExtensionRecord::kNameCopyWidth && record[kNamePartAt - 1] == '/')
    return std::string(record.substr(kNamePartAt, ExtensionRecord::kNameCopyWidth));
  // RelinkedRecord puts the link over the "/" the first test looks for, so a relinked record falls
  // through to here.
  if (WalkedExtensionWidth(record) == kRelinkedWidth)
    return std::string(record.substr(kRelinkedWidth + 1, kShortNameWidth));
  const std::size_t slash = record.find('/');
  if (slash == std::string_view::npos) return "";
  return CutAtInnerSlash(record.substr(slash + 1, ExtensionRecord::kNameCopyWidth));
}

bool IsDatedDayCode(std::string_view code) {
  if (code.size() != 2 || code == "AA") return false;
  return code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

std::string RelinkedRecord(std::string_view record, std::uint32_t olderRecord) {
  std::string out = HistoryEntry::Fit(record, ExtensionRecord::kLength, ' ');
  // Taken before the link overwrites these places. The "/" and five characters then go behind the
  // link and end before CR LF, so the rest of the name is lost.
  const std::string kept = out.substr(kNamePartAt - 1, 6);  // "/" and five of the name
  out.replace(kNamePartAt - 1, HistoryEntry::kWidth, HistoryEntry::Link(olderRecord).Text());
  out.replace(kRelinkedWidth, kept.size(), kept);
  return out;
}

// The leading "/" makes the record begin free, so the relinking pass no longer takes it for a
// member of its name part.
std::string ClearedCopy(std::string_view record, std::uint32_t recordNo) {
  return Padded("//////" + NamePart(record) + std::string(record.substr(0, HistoryEntry::kWidth)) + " " +
                std::to_string(recordNo));
}

// The link moves to slot 1, keeping the older records attached; EmptyRecordsOutOfOrder ends its
// walk at a record whose link stands there.
std::string EmptiedRecord(std::string_view record) { return Padded(LinkText(record) + "/" + NamePart(record)); }

std::string MarkedDuplicate(std::string_view record) {
  return Padded(LinkText(record) + "////////Duplicate extension for " + NamePart(record));
}

}  // namespace kvt
