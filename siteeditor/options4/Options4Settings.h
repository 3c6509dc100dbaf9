#pragma once
// The school, photo and short-window lines of kvt.dat as the Options #4
// page shows them, and the changes its save makes. Lines are setting lines
// (the reader's own rule), so a blank or comment line never shifts them;
// the printer lines 15 and 18 are carried through.

#include <optional>
#include <string>
#include <vector>

#include "core/settings/SettingsFile.h"

namespace kvt {

struct Options4Fields {
  std::string school;            // without the Full Networking mark
  bool fullNetworking = false;   // the mark on line 1 and sharing.txt there
  bool photos = false;
  std::string xrefPath, photoPath;
  std::string postalCode;
  bool singleSheet = false;      // line 18 read exactly "yes"
  bool noShortGrades = true;     // "none"
  std::string shortGrades;       // the grade codes on the short window
};

// The photo paths a new install would have.
std::string DefaultPhotoLinkFile(const std::string& yearFolder);
std::string DefaultPhotoFolder(const std::string& yearFolder);

// The page's fields from kvt.dat's physical lines.
Options4Fields Options4FromKvtLines(const std::vector<std::string>& lines, const std::string& mark, bool sharingFile,
                                    const std::string& yearFolder);

// The photo paths carried from last year's folder into this year's: the
// link file's ".dat" becomes ".txt", and one outside a photos folder
// becomes the default. Nothing when the link file names no folder of last
// year.
struct PhotoPaths {
  std::string xref, folder;
};
std::optional<PhotoPaths> PhotoPathsForThisYear(const PhotoPaths& shown, const std::string& lastYear,
                                                const std::string& thisYear);

// Line 20: the grade codes, then ":" and the short-window grades unless none.
std::string ShortWindowLine(const std::string& gradeCodes, bool none, const std::string& chosen);

// The setting lines the save writes. An empty school box keeps the stored
// name; the mark goes in front exactly once while Full Networking is on.
std::vector<SettingChange> Options4Changes(const Options4Fields& f, const std::string& mark,
                                           const std::string& storedLine1, const std::string& gradeCodes);

inline constexpr const char* kPhotosOn = "photos";
inline constexpr const char* kPhotosOff = "no photos";

}  // namespace kvt
