#pragma once
// site.dat read into the site tables, and the line-level repairs of the
// file, as plain functions over its lines (SITEdata does the file work).
//
// Layout: thirteen header lines; sections 1 (infractions), 2 (minor
// infractions) and 3 (stages, "free" first) each ended by "done"; section
// 4: "additional directs", nine names, "done"; section 5 (direct
// assignment items) ended by "done"; the options tail.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/SiteTables.h"

namespace kvt {

inline constexpr std::size_t kSiteHeaderLines = 13;
inline constexpr std::size_t kVerificationCodeLine = 12;
inline constexpr const char* kStepUpCodeLine = "$0 Status bumped up one step for Direct Assignment";
inline constexpr const char* kDirectsMarker = "additional directs";

// Names of the consequences "A" to "I" (rows 8 to 16) until section 4 says otherwise.
const std::array<std::string, 9>& DefaultAdditionalDirects();

// The code of an infraction line as the loader and the repair compare it:
// its first character in upper case (ASCII letters fold).
char InfractionCodeOf(std::string_view line);

enum class SiteOutcome {
  Loaded,
  NeedsDirectsSection,  // the file predates section 4: upgrade it
  MissingDone,          // a section ran to the end of the file
};

struct SiteRead {
  SiteOutcome outcome = SiteOutcome::Loaded;
  std::size_t duplicates = 0;  // repeated infraction codes passed over (the first counts)
  int unendedSection = 0;      // 1 to 5 with MissingDone
};

// Reads the lines into t. Lists start afresh; stage rows past the file's
// last stage keep their values; tail settings missing at the end of the
// file keep theirs (SpecialMessage then "no", FadingDays 0). With
// modSetActive the minor codes (lower case), demerits and names follow the
// infractions. Reading stops at an outcome other than Loaded.
SiteRead ReadSiteLines(const std::vector<std::string>& lines, bool modSetActive, SiteTables& t);

// site.dat without repeated infraction codes: the first line of each code
// stays, later ones go into dropped. Other lines are kept as they are.
struct DuplicateRepair {
  std::vector<std::string> lines;
  std::vector<std::string> dropped;
};
DuplicateRepair WithoutDuplicateInfractions(const std::vector<std::string>& lines);

// An old site.dat given its section 4 after the third "done": header and
// sections 1 to 3 as the reader reads them, the default section 4, then
// every further line.
std::vector<std::string> WithDirectsSection(const std::vector<std::string>& lines);

// site.dat with the step-up code as the first line of section 1; unchanged
// when section 1 already holds the code "$" or the header is incomplete.
std::vector<std::string> WithStepUpCode(const std::vector<std::string>& lines);

// site.dat as any dump of it shows it: the verification code as asterisks.
std::vector<std::string> SiteDumpLines(const std::vector<std::string>& lines);

}  // namespace kvt
