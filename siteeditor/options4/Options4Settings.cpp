/*
 * Translates between kvt.dat's numbered setting lines and the fields of the page, without touching
 * a file or shared state. Reading collects the first 20 setting lines once and picks each field
 * out by number. Saving runs the other way: the fields become pairs of line number and value,
 * which the caller still has to apply. Both directions use the same line constants, so a number
 * changed here moves the read and the write together.
 */
#include "siteeditor/options4/Options4Settings.h"

#include "core/settings/FullNetworking.h"
#include "core/settings/KvtFile.h"
#include "core/settings/PhotoSettings.h"
#include "core/settings/SettingsLine.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// Numbers count from 1. kGradeLine is also how many lines Options4FromKvtLines reads, so a setting
// beyond 20 needs that count raised too, or the lookup would run past the end of the vector.
constexpr std::size_t kSchoolLine = 1, kPhotoLine = 12, kLinkLine = 13, kFolderLine = 14, kSheetLine = 18,
                      kGradeLine = 20;

std::vector<std::string> SettingLines(const std::vector<std::string>& lines, std::size_t count) {
  SettingsLineReader reader(lines);
  std::vector<std::string> out;
  std::string value;
  // One entry is pushed per turn whatever the reader finds, so a short file still gives `count`
  // entries and the unchecked index in Options4FromKvtLines stays in range.
  for (std::size_t n = 0; n < count; ++n) {
    reader.ReadSiteLine(value);
    out.push_back(value);
  }
  return out;
}

}  // namespace

std::string DefaultPhotoLinkFile(const std::string& yearFolder) { return "c:\\kvt\\" + yearFolder + "\\photos\\IDlink.txt"; }
std::string DefaultPhotoFolder(const std::string& yearFolder) { return "c:\\kvt\\" + yearFolder + "\\photos"; }

Options4Fields Options4FromKvtLines(const std::vector<std::string>& lines, const std::string& mark, bool sharingFile,
                                    const std::string& yearFolder) {
  const std::vector<std::string> v = SettingLines(lines, kGradeLine);
  const auto line = [&v](std::size_t n) -> const std::string& { return v[n - 1]; };
  Options4Fields f;
  // The test for an empty mark is needed because every string starts with "", which would switch
  // Full Networking on for any school once the sharing file exists.
  f.fullNetworking = !mark.empty() && line(kSchoolLine).starts_with(mark) && sharingFile;
  f.school = WithoutFullNetworkingMark(line(kSchoolLine), mark);
  f.photos = line(kPhotoLine) == kPhotosOn;
  f.xrefPath = f.photos ? line(kLinkLine) : DefaultPhotoLinkFile(yearFolder);
  f.photoPath = f.photos ? line(kFolderLine) : DefaultPhotoFolder(yearFolder);
  f.postalCode = line(kKvtPostalCodeLine) == "101" ? kNoZipCode : line(kKvtPostalCodeLine);
  f.singleSheet = line(kSheetLine) == "yes";
  // The first colon divides the line: "9,10:12" gives shortGrades "12". The part before it is not
  // kept in the fields, so the save needs the grade codes handed in again.
  const std::size_t colon = line(kGradeLine).find(':');
  f.noShortGrades = colon == std::string::npos;
  if (!f.noShortGrades) f.shortGrades = line(kGradeLine).substr(colon + 1);
  return f;
}

std::optional<PhotoPaths> PhotoPathsForThisYear(const PhotoPaths& shown, const std::string& lastYear,
                                                const std::string& thisYear) {
  PhotoPaths moved{WithYearFolder(shown.xref, lastYear, thisYear), WithYearFolder(shown.folder, lastYear, thisYear)};
  // The link file alone decides: when only the photo folder names last year, its moved path is
  // dropped as well.
  if (moved.xref == shown.xref) return std::nullopt;
  if (AsciiLower(moved.xref).ends_with("dat")) {
    // Searching for a dot or a backslash keeps a dot in a folder name from being cut at:
    // "a.b\iddat" stops at the backslash and becomes "a.b\iddat.txt", while "photos\IDlink.dat"
    // becomes "photos\IDlink.txt".
    const std::size_t dot = moved.xref.find_last_of(".\\");
    moved.xref = (dot != std::string::npos && moved.xref[dot] == '.' ? moved.xref.substr(0, dot) : moved.xref) + ".txt";
  }
  if (AsciiLower(moved.xref).find("photos") == std::string::npos) moved.xref = DefaultPhotoLinkFile(thisYear);
  return moved;
}

// With `none` false and nothing chosen the colon is still written, as in "9,10:", so the line
// reads back as an empty choice and not as "none".
std::string ShortWindowLine(const std::string& gradeCodes, bool none, const std::string& chosen) {
  return none ? gradeCodes : gradeCodes + ":" + chosen;
}

std::vector<SettingChange> Options4Changes(const Options4Fields& f, const std::string& mark,
                                           const std::string& storedLine1, const std::string& gradeCodes) {
  std::string school = Trim(f.school);
  // The stored name may carry the mark, so it is taken off here before the next step puts it on;
  // otherwise each save with an empty box would add another.
  if (school.empty()) school = WithoutFullNetworkingMark(storedLine1, mark);
  if (f.fullNetworking) school = mark + school;
  const std::string zip = Trim(f.postalCode).empty() ? std::string(kNoZipCode) : f.postalCode;
  return {{kSchoolLine, school},
          {kPhotoLine, f.photos ? kPhotosOn : kPhotosOff},
          {kLinkLine, f.xrefPath},
          {kFolderLine, f.photoPath},
          {kKvtPostalCodeLine, zip},
          {kSheetLine, f.singleSheet ? "yes" : "no"},
          {kGradeLine, ShortWindowLine(gradeCodes, f.noShortGrades, f.shortGrades)}};
}

}  // namespace kvt
