/*
 * Turns the lines of site.dat into site tables, and builds changed line lists for repairs and
 * upgrades without touching a file. One reader walks the header, infraction codes, minor codes,
 * stages, additional consequences, direct items and options tail, so the calls must stay in file
 * order. The result tells whether a section lacked its end, section 4 is absent or infraction
 * codes repeat. The rewriting functions find lines by the same reader rule as the loader, so both
 * agree on where a section starts and ends.
 */
#include "core/settings/SiteFile.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/settings/SettingsLine.h"
#include "platform/fs/FieldInput.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// Matched exactly after trailing blanks are removed; "Done" would be read as an ordinary entry.
constexpr const char* kDone = "done";
constexpr std::size_t kStageRows = 8;   // "free" and seven stages
constexpr std::size_t kStagePart = 35;  // title and slip text are cut to this
// The additional consequences take rows 8 to 16 of ConsequenceTable, directly after the stage rows
// 0 to 7.
constexpr std::size_t kFirstDirectRow = 8;

// The text-to-number rule, bounded so that no setting overflows.
long Number(std::string_view text) {
  // One thousand million fits even a 32-bit long, so the cast below stays in range.
  const double v = std::clamp(Val(std::string(text)), -1e9, 1e9);
  return static_cast<long>(std::nearbyint(v));
}

// The part of a line before and after its first ":".
std::string_view Before(std::string_view line) { return line.substr(0, line.find(':')); }
bool HasColon(std::string_view line) { return line.find(':') != std::string_view::npos; }
std::string_view After(std::string_view line) {
  const std::size_t c = line.find(':');
  // Without this test npos + 1 would wrap to 0 and give back the whole line.
  return c == std::string_view::npos ? std::string_view() : line.substr(c + 1);
}

// Next() returns a reference to one buffer that the following call overwrites, so a value needed
// longer must be copied. At the end of the file the buffer keeps the last line, so AtEnd() has to
// be asked before a value is trusted as new.
class SiteReader {
 public:
  explicit SiteReader(const std::vector<std::string>& lines) : reader_(lines) {}
  const std::string& Next() {
    reader_.ReadSiteLine(work_);
    return work_;
  }
  bool AtEnd() const { return reader_.HitEnd(); }
  std::size_t NextIndex() const { return reader_.NextIndex(); }

 private:
  SettingsLineReader reader_;
  std::string work_;
};

// Reads exactly 13 lines without testing for the end; ReadSiteLines tests once afterwards. In a
// short file the missing settings take the text of the last line present.
void ReadHeader(SiteReader& r, SiteTables& t) {
  t.PrincipalTitle = r.Next();
  const std::string economy = r.Next();
  t.SaveTimeMode = economy != "0";
  t.OnePerPage = economy == "3";

  // LevelTwoMax + 1000 x LevelOneMax; exactly 1000 is a LevelTwoMax.
  const long levels = Number(r.Next());
  // 3010 gives 3 and 10. For 2000, (2000 - 1) / 1000 is 1 and leaves 1000, so LevelTwoMax does not
  // drop to 0 at a round thousand.
  t.LevelOneMax = levels > 1000 ? (levels - 1) / 1000 : 0;
  t.LevelTwoMax = levels - 1000 * t.LevelOneMax;
  t.LevelThreeMax = Number(r.Next());
  t.LevelFourStart = Number(r.Next());

  t.CallHomeOn = r.Next();
  const std::string callHome = r.Next();
  t.CallHomeDays = Number(Before(callHome));
  // "21:5" means 21 days and 5 events; "21" alone means 3 events.
  t.CallHomeEvents = HasColon(callHome) ? Number(After(callHome)) : 3;

  t.NonProgOn = r.Next();
  const std::string nonProg = r.Next();
  t.NonProgDays = Number(Before(nonProg));
  t.ShortWindowDays = HasColon(nonProg) ? Number(After(nonProg)) : t.NonProgDays;

  t.GroupRatingOn = r.Next();
  t.BetterListOn = r.Next();
  t.VerificationCode = r.Next();
  t.AttendanceCopies = Number(r.Next());
}

// References into the site tables, so one routine fills the infraction lists and the minor lists.
// Entry i of codes, demerits and names belongs together and must be inserted at the same place in
// all three.
struct CodeList {
  std::string& codes;
  std::string& demerits;
  std::vector<std::string>& names;
  std::string& fading;
  std::string& callHome;
  std::size_t fixed;  // leading entries that stay first (the built-in "0")
};

// Entries stay in ascending order of demerits, equal ones in file order.
void AddCode(CodeList& list, const std::string& line) {
  // The line is read by position: "T2+Tardy" is code T, demerit 2, a fading mark and the name
  // "Tardy". A short line gets demerit 0, no flag and an empty name.
  const char code = InfractionCodeOf(line);
  const char demerit = line.size() > 1 ? line[1] : '0';
  const char flag = line.size() > 2 ? line[2] : ' ';
  if (flag == '+') list.fading += code;
  if (flag == '^') list.callHome += code;
  const auto first = list.demerits.begin() + static_cast<std::ptrdiff_t>(list.fixed);
  // With demerits "0113" and one fixed entry, a new '1' goes to index 3, after its equals. The
  // search needs the list already sorted behind the fixed entries.
  const auto at = static_cast<std::size_t>(std::upper_bound(first, list.demerits.end(), demerit) -
                                           list.demerits.begin());
  const auto offset = static_cast<std::ptrdiff_t>(at);
  list.codes.insert(list.codes.begin() + offset, code);
  list.demerits.insert(list.demerits.begin() + offset, demerit);
  list.names.insert(list.names.begin() + offset, line.size() > 3 ? line.substr(3) : std::string());
}

// Section 1 or 2 up to its "done"; false when the file ends first.
bool ReadCodes(SiteReader& r, CodeList list, bool infractions, std::size_t& duplicates) {
  for (;;) {
    const std::string line = r.Next();
    // Tested before the line is used: at the end Next() repeats the previous line, which would be
    // added again without end.
    if (r.AtEnd()) return false;
    if (line == kDone) return true;
    if (infractions && line.front() == '0') continue;  // the built-in code
    // The first line of a code wins, and "t" repeats "T" because codes are compared in upper case.
    // Minor codes are not checked for repeats.
    if (infractions && list.codes.find(InfractionCodeOf(line)) != std::string::npos) {
      ++duplicates;
      continue;
    }
    AddCode(list, line);
  }
}

bool ReadStages(SiteReader& r, SiteTables& t) {
  for (std::size_t row = 0;; ++row) {
    const std::string line = r.Next();
    if (r.AtEnd()) return false;
    if (line == kDone) return true;
    // Surplus rows are still read up to "done", so that the next section starts at its own line.
    if (row >= kStageRows) continue;  // more than seven stages: not used
    const std::string title(Before(line).substr(0, kStagePart));
    t.ConsequenceTable[row][0] = title;
    // A stage line without a colon uses its title as the slip text too.
    t.ConsequenceTable[row][1] = HasColon(line) ? std::string(After(line).substr(0, kStagePart)) : title;
  }
}

bool ReadDirectItems(SiteReader& r, SiteTables& t) {
  for (;;) {
    const std::string line = r.Next();
    if (r.AtEnd()) return false;
    if (line == kDone) return true;
    // The first character is kept in its own case, and its index in DirectCodes is the line's
    // index in DirectInfractionLines.
    t.DirectCodes += line.front();
    t.DirectInfractionLines.push_back(line);
  }
}

// Past the end of the file each setting keeps the value it had.
void ReadTail(SiteReader& r, SiteTables& t) {
  // These two are reset first, so a file that ends early gives "no" and 0 rather than values from
  // an earlier load.
  t.SpecialMessage = "no";
  t.FadingDays = 0;
  const std::string word = r.Next();
  if (r.AtEnd()) return;
  t.MinorWord = AsciiLower(word) == "xxx" ? "Minor" : word;
  const std::string timeOut = r.Next();
  if (r.AtEnd()) return;
  t.TimeOutRule = timeOut;
  const std::string alert = r.Next();
  if (r.AtEnd()) return;
  t.CounselorAlertOn = alert;
  std::string line = r.Next();
  if (r.AtEnd()) return;
  // A line starting with "yes" is followed by one more line, the message itself; otherwise the
  // fading days come next. Skipping that extra read would take the message for the number.
  if (AsciiLower(line).rfind("yes", 0) == 0) {
    line = r.Next();
    if (r.AtEnd()) return;
    t.SpecialMessage = line;
  }
  line = r.Next();
  if (!r.AtEnd()) t.FadingDays = Number(line);
}

// Works on a copy of the result, so the duplicates counted so far stay in it.
SiteRead Unended(SiteRead read, int section) {
  read.outcome = SiteOutcome::MissingDone;
  read.unendedSection = section;
  return read;
}

// Physical index just past the 13 header lines; false when the header is
// incomplete.
bool SectionOneStart(const std::vector<std::size_t>& at, std::size_t& start) {
  if (at.size() < kSiteHeaderLines) return false;
  start = at[kSiteHeaderLines - 1] + 1;
  return true;
}

// Runs the line through the reader itself, so the text compared here has the same blanks removed
// as when the file is loaded.
std::string Trimmed(const std::string& physical) {
  std::string value;
  SettingsLineReader one({physical});
  one.ReadSiteLine(value);
  return value;
}

}  // namespace

const std::array<std::string, 9>& DefaultAdditionalDirects() {
  static const std::array<std::string, 9> names{
      "Suspension",
      "In-School Suspension",
      "Saturday School",
      "School Service",
      "Lunch Room Duty",
      "Situation Report (see student folder)",
      "Conference with administrator",
      "Smoking Clinic",
      "Intervention",
  };
  return names;
}

char InfractionCodeOf(std::string_view line) { return line.empty() ? ' ' : AsciiUpper(line.front()); }

// Fills t as it goes, so after an early return it holds everything read up to that point.
// SITEdata.cpp passes a copy of the live tables and takes it over only when it accepts the result.
SiteRead ReadSiteLines(const std::vector<std::string>& lines, bool modSetActive, SiteTables& t) {
  SiteRead read;
  SiteReader r(lines);
  t.FadingCodes.clear();
  t.FadingMinorCodes.clear();
  t.CallHomeCodes.clear();
  t.CallHomeMinorCodes.clear();
  t.DirectCodes.clear();
  t.DirectInfractionLines.clear();
  // The built-in code "0" is entry 0 of all three lists; the fixed count of 1 passed to ReadCodes
  // keeps later codes behind it.
  t.InfractionCodes = "0";
  t.InfractionDemerits = "0";
  t.InfractionNames = {"Absent/Excused-Reprint the Slip"};
  t.MinorCodes.clear();
  t.MinorDemerits.clear();
  t.MinorNames.clear();

  ReadHeader(r, t);
  if (r.AtEnd()) return Unended(read, 1);
  if (!ReadCodes(r, {t.InfractionCodes, t.InfractionDemerits, t.InfractionNames, t.FadingCodes, t.CallHomeCodes, 1},
                 true, read.duplicates))
    return Unended(read, 1);
  std::size_t unused = 0;
  if (!ReadCodes(r, {t.MinorCodes, t.MinorDemerits, t.MinorNames, t.FadingMinorCodes, t.CallHomeMinorCodes, 0},
                 false, unused))
    return Unended(read, 2);
  if (modSetActive) {
    // Minor codes join in lower case, which keeps them apart from the upper-case infraction codes.
    // They are appended as a block, so the joined demerits are no longer in ascending order
    // throughout.
    for (char c : t.MinorCodes) t.InfractionCodes += AsciiLower(c);
    t.InfractionDemerits += t.MinorDemerits;
    // The names follow too, so a minor read as an infraction has one.
    t.InfractionNames.insert(t.InfractionNames.end(), t.MinorNames.begin(), t.MinorNames.end());
  }
  if (!ReadStages(r, t)) return Unended(read, 3);

  const auto& directs = DefaultAdditionalDirects();
  // The default names go in before the marker is looked for, so they are there even when section 4
  // is absent or breaks off.
  for (std::size_t i = 0; i < directs.size(); ++i) t.ConsequenceTable[kFirstDirectRow + i][0] = directs[i];
  // If the file ends after the stages, Next() gives their "done" again, which holds no marker, so
  // that case also asks for the section.
  if (r.Next().find(kDirectsMarker) == std::string::npos) {
    read.outcome = SiteOutcome::NeedsDirectsSection;
    return read;
  }
  for (std::size_t i = 0; i < directs.size(); ++i) {
    const std::string name = r.Next();
    if (r.AtEnd()) return Unended(read, 4);
    t.ConsequenceTable[kFirstDirectRow + i][0] = name;
  }
  r.Next();  // the section's "done"
  if (r.AtEnd()) return Unended(read, 4);

  if (!ReadDirectItems(r, t)) return Unended(read, 5);
  ReadTail(r, t);
  t.ExtraCodeCap = 0;
  return read;
}

// Keeps the first line of each code in section 1 and returns the others in dropped. The header and
// everything after the section's "done" are copied as they stand.
DuplicateRepair WithoutDuplicateInfractions(const std::vector<std::string>& lines) {
  DuplicateRepair out;
  const std::vector<std::size_t> at = SettingLinePositions(lines);
  std::size_t start = 0;
  if (!SectionOneStart(at, start)) {
    out.lines = lines;
    return out;
  }
  // Section 1 is written as the reader read it (comment lines in it go):
  // a line taken out of a run of comments could otherwise change how the
  // lines after it read.
  out.lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start));
  std::set<char> seen;
  // Stays at the end when section 1 has no "done", so the final copy then adds nothing.
  std::size_t rest = lines.size();
  for (std::size_t n = kSiteHeaderLines; n < at.size(); ++n) {
    const std::string value = Trimmed(lines[at[n]]);
    if (value == kDone) {
      out.lines.push_back(value);
      rest = at[n] + 1;
      break;
    }
    // insert() reports whether the code was new: after "T1 Tardy", the line "t2 Late" has the same
    // code T and is dropped.
    if (seen.insert(InfractionCodeOf(value)).second) out.lines.push_back(value);
    else out.dropped.push_back(value);
  }
  out.lines.insert(out.lines.end(), lines.begin() + static_cast<std::ptrdiff_t>(rest), lines.end());
  return out;
}

// Puts the marker, the nine default names and a "done" after the third "done". Lines up to there
// are written as read, without their comment lines; the rest is copied from the reader's next
// physical index, comments included.
std::vector<std::string> WithDirectsSection(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  SiteReader r(lines);
  for (std::size_t i = 0; i < kSiteHeaderLines; ++i) {
    const std::string line = r.Next();
    if (r.AtEnd()) return lines;
    out.push_back(line);
  }
  for (int done = 0; done < 3;) {
    const std::string line = r.Next();
    if (r.AtEnd()) return lines;  // sections 1 to 3 incomplete: nothing to upgrade
    out.push_back(line);
    if (line == kDone) ++done;
  }
  out.push_back(kDirectsMarker);
  for (const std::string& name : DefaultAdditionalDirects()) out.push_back(name);
  out.push_back(kDone);
  out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(r.NextIndex()), lines.end());
  return out;
}

// Inserts the step-up line as the first entry of section 1. The search stops at that section's
// "done", so a "$" code in a later section does not count as present.
std::vector<std::string> WithStepUpCode(const std::vector<std::string>& lines) {
  const std::vector<std::size_t> at = SettingLinePositions(lines);
  std::size_t start = 0;
  if (!SectionOneStart(at, start)) return lines;
  for (std::size_t n = kSiteHeaderLines; n < at.size(); ++n) {
    const std::string value = Trimmed(lines[at[n]]);
    if (value == kDone) break;
    if (InfractionCodeOf(value) == '$') return lines;
  }
  std::vector<std::string> out = lines;
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), kStepUpCodeLine);
  return out;
}

// Returns a copy with the verification code masked; the number and order of the lines stay the
// same.
std::vector<std::string> SiteDumpLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out = lines;
  const std::vector<std::size_t> at = SettingLinePositions(lines);
  if (at.size() >= kVerificationCodeLine) out[at[kVerificationCodeLine - 1]] = "***";
  return out;
}

}  // namespace kvt
