/*
 * Finds where the head, the five sections and the tail of the line list begin and end, and builds
 * a new list with one of those parts exchanged. WithSitePart first asks FindSiteLayout for the
 * indexes and gives nothing unless every part was found, so a file with a part cut short is not
 * rewritten. The new list is then pieced together from half-open ranges of the old one around the
 * caller's lines.
 */
#include "siteeditor/rewrite/SiteSections.h"

#include "core/settings/SettingsLine.h"
#include "core/settings/SiteFile.h"

namespace kvt {
namespace {

constexpr const char* kSectionEnd = "done";
constexpr int kAdditionalsSection = 4;
constexpr std::size_t kAdditionalNames = 9;

// Indexes found before the break stay filled in; only unended tells that the rest are not.
SiteLayout Unended(SiteLayout at, int section) {
  at.unended = section;
  return at;
}

std::vector<std::string> SafeLines(const std::vector<std::string>& own) {
  std::vector<std::string> safe;
  safe.reserve(own.size());
  for (const std::string& line : own) safe.push_back(SafeSettingValue(line));
  return safe;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& lines, std::size_t from, std::size_t end) {
  to.insert(to.end(), lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin() + static_cast<std::ptrdiff_t>(end));
}

std::vector<std::string> HeadWithoutEmptyLines(const std::vector<std::string>& lines, std::size_t headEnd) {
  std::vector<std::string> head;
  for (std::size_t i = 0; i < headEnd; ++i)
    if (!lines[i].empty()) head.push_back(lines[i]);
  return head;
}

}  // namespace

SiteLayout FindSiteLayout(const std::vector<std::string>& lines) {
  SiteLayout at;
  SettingsLineReader reader(lines);
  std::string value;
  for (std::size_t n = 0; n < kSiteHeaderLines; ++n) {
    reader.ReadSiteLine(value);
    if (reader.HitEnd()) {
      at.unended = 0;
      return at;
    }
  }
  at.headEnd = reader.NextIndex();
  for (std::size_t section = 0; section < kSiteSections; ++section) {
    const int number = static_cast<int>(section + 1);
    if (number == kAdditionalsSection) {
      // The reader takes the marker, nine names and the line after them,
      // whatever it says: the section is whole only when that line is "done".
      reader.ReadSiteLine(value);
      if (reader.HitEnd() || value.find(kDirectsMarker) == std::string::npos) return Unended(at, number);
      // Ten reads, k from 0 to 9: nine names, then the line that has to be "done".
      for (std::size_t k = 0; k <= kAdditionalNames; ++k) {
        reader.ReadSiteLine(value);
        if (reader.HitEnd()) return Unended(at, number);
      }
      if (value != kSectionEnd) return Unended(at, number);
    } else {
      for (;;) {
        reader.ReadSiteLine(value);
        if (reader.HitEnd()) return Unended(at, number);
        if (value == kSectionEnd) break;
      }
    }
    // The next part starts one past this index, so lines the reader passed over before it count as
    // this section's and go when it is replaced.
    at.doneAt[section] = reader.LastIndex();
  }
  return at;
}

std::optional<std::vector<std::string>> WithSitePart(const std::vector<std::string>& lines, SitePart part,
                                                     const std::vector<std::string>& own) {
  const SiteLayout at = FindSiteLayout(lines);
  if (!at.Whole()) return std::nullopt;
  std::vector<std::string> safe = SafeLines(own);
  std::vector<std::string> out = HeadWithoutEmptyLines(lines, at.headEnd);
  if (part == SitePart::Head) {
    if (safe.size() != kSiteHeaderLines) return std::nullopt;
    // Setting lines are numbered from 1 here, hence n + 1.
    for (std::size_t n = 0; n < kSiteHeaderLines; ++n) SetSettingLine(out, n + 1, safe[n]);
    Append(out, lines, at.headEnd, lines.size());
    return out;
  }
  if (part == SitePart::Tail) {
    Append(out, lines, at.headEnd, at.doneAt[kSiteSections - 1] + 1);
    out.insert(out.end(), safe.begin(), safe.end());
    return out;
  }
  // The converted lines are tested, not the caller's, as those are what the file will hold; an
  // early "done" would end the section there and shift the ones after it.
  for (const std::string& line : safe)
    if (line == kSectionEnd) return std::nullopt;
  if (part == SitePart::Additionals &&
      (safe.size() != kAdditionalNames + 1 || safe.front().find(kDirectsMarker) == std::string::npos))
    return std::nullopt;
  // Relies on SitePart listing the sections in file order right after Head: Minors is 2, so
  // section is 1 and start is doneAt[0] + 1.
  const auto section = static_cast<std::size_t>(part) - 1;
  const std::size_t start = section == 0 ? at.headEnd : at.doneAt[section - 1] + 1;
  Append(out, lines, at.headEnd, start);
  out.insert(out.end(), safe.begin(), safe.end());
  out.emplace_back(kSectionEnd);
  Append(out, lines, at.doneAt[section] + 1, lines.size());
  return out;
}

}  // namespace kvt
