#pragma once
// site.dat cut into the parts the editor's pages save: the 13-line head,
// the five sections each ended by a "done" line, and the options tail.
// The parts are found with the reader's own line rule (SettingsLine.h), so
// a rewrite replaces exactly what the reader took for that part; the
// lines of every other part are copied as they stand.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

enum class SitePart { Head, Infractions, Minors, Consequences, Additionals, Directs, Tail };

inline constexpr std::size_t kSiteSections = 5;

struct SiteLayout {
  std::size_t headEnd = 0;  // physical index just past the 13th head line
  std::array<std::size_t, kSiteSections> doneAt{};  // physical index of each "done"
  // -1: every part found; 0: fewer than 13 head lines; 1 to 5: that
  // section runs to the end of the file without its "done" (section 4:
  // its marker, nine names and "done" are not where the reader takes them).
  int unended = -1;
  bool Whole() const { return unended < 0; }
};

SiteLayout FindSiteLayout(const std::vector<std::string>& lines);

// The file with `own` in place of one part; nothing when the file is not
// whole or `own` cannot be written so that the reader reads it back (a
// section line that reads as "done"; a head of other than 13 lines; a
// section 4 other than its marker and nine names).
// Head: its setting lines set one by one, its comment lines kept, empty
// lines dropped as the head copy always dropped them. A section: `own`
// and a "done" line in place of the old lines and their "done". Tail:
// `own` in place of everything after the fifth "done". Each own line is
// made safe for the reader first (SafeSettingValue).
std::optional<std::vector<std::string>> WithSitePart(const std::vector<std::string>& lines, SitePart part,
                                                     const std::vector<std::string>& own);

}  // namespace kvt
