/*
 * Works out the year folders' names and captions, looks at which of them exist, repairs one from
 * its back-ups and copies a year's files from one folder to another. ArchiveOptions is the base of
 * the listing: ListArchives tests its six folders in the parent of the working folder and keeps
 * their order, so an index means the same option in both. Nothing is held between calls; the state
 * is on the disk.
 */
#include "maintenance/archives/ArchiveFolders.h"

#include "data/DataYear.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + name;
  return folder + "\\" + name;
}

std::array<ArchiveOption, kArchiveOptions> ArchiveOptions(int schoolYear) {
  std::array<ArchiveOption, kArchiveOptions> options;
  options[0] = {"Year " + std::to_string(schoolYear) + " " + std::to_string(schoolYear + 1) + "- This year's data",
                KvtDirName(schoolYear)};
  // For school year 2002 the loop gives 2001 down to 1998, the first captioned "Year 2001- 2002".
  for (std::size_t back = 1; back <= 4; ++back) {
    const int year = schoolYear - static_cast<int>(back);
    options[back] = {"Year " + std::to_string(year) + "- " + std::to_string(year + 1), KvtDirName(year)};
  }
  options[5] = {"other archive", "kvt900"};
  return options;
}

// Relies on the "Year " prefix of five characters: "Year 2001- 2002" gives "Switch to 2001". A
// caption too short for it leaves the year out instead of letting substr throw.
std::string SwitchCaption(const std::string& optionCaption) {
  return "Switch to " + (optionCaption.size() > 5 ? optionCaption.substr(5, 4) : std::string());
}

// The separator stays on, so callers append a folder name directly. Without any separator the
// result is empty and such names become relative paths.
std::string ParentFolder(const std::string& workingFolder) {
  const auto cut = workingFolder.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : workingFolder.substr(0, cut + 1);
}

ArchiveListing ListArchives(const FileSystem& fs, const std::string& workingFolder, int schoolYear) {
  const auto options = ArchiveOptions(schoolYear);
  const std::string parent = ParentFolder(workingFolder);
  const std::string here = LastPathComponent(workingFolder);
  ArchiveListing listing;
  for (std::size_t i = 0; i < options.size(); ++i) {
    listing.shown[i] = fs.FolderExists(parent + options[i].folder);
    if (listing.shown[i] && NamesEqual(here, options[i].folder)) listing.current = static_cast<int>(i);
  }
  // Also true when the working folder matches none of the options, in which case current stays -1.
  listing.selectThisYear = !NamesEqual(here, options[0].folder);
  listing.offerSearch = !listing.shown[1] && fs.FileExists(parent + options[0].folder + "\\sharing.txt");
  return listing;
}

// Not all or nothing: back-ups already renamed for earlier names stay renamed when a later name
// has neither copy. The rename uses the back-up up, so a second call finds the ".dat" and passes
// on.
std::optional<std::string> CompleteYearFolder(FileSystem& fs, const std::string& folder) {
  for (const char* name : kYearDataFiles) {
    const std::string dat = InFolder(folder, std::string(name) + ".dat");
    if (fs.FileExists(dat)) continue;
    bool found = false;
    for (const char* copy : {".bkp", ".bak"}) {
      const std::string kept = InFolder(folder, name + std::string(copy));
      if (!fs.FileExists(kept)) continue;
      // One rename: the folder never holds a half-taken file.
      fs.Rename(kept, dat);
      found = true;
      break;
    }
    if (!found) return std::string(name);
  }
  return std::nullopt;
}

ImportYear CheckImportYear(const std::string& answer, int schoolYear) {
  if (answer.size() != 2) return ImportYear::NotTwoDigits;
  // Compared as text before the digits are tested, so this year's own two characters get their own
  // answer.
  if (AsciiLower(answer) == KvtDirName(schoolYear).substr(3)) return ImportYear::ThisYear;
  if (!IsDigit(answer[0]) || !IsDigit(answer[1])) return ImportYear::NotUnderstood;
  const int yy = (answer[0] - '0') * 10 + (answer[1] - '0');
  // Archives go back to the 1995-1996 year.
  const int year = yy >= 95 ? 1900 + yy : 2000 + yy;
  // With school year 2002, "01" is 2001 and accepted, "03" is 2003 and refused, and "94" becomes
  // 2094 and is refused too.
  return year < schoolYear ? ImportYear::Accepted : ImportYear::NotUnderstood;
}

bool ImportYearFiles(FileSystem& fs, const std::string& source, const std::string& target,
                     const std::function<void(int)>& step) {
  // All five are looked for before the first copy, so an incomplete source leaves the target
  // untouched. A copy that throws later leaves the files before it in place.
  for (const char* name : kYearDataFiles)
    if (!fs.FileExists(InFolder(source, std::string(name) + ".dat"))) return false;
  int done = 0;
  for (const char* name : kYearDataFiles) {
    const std::string file = std::string(name) + ".dat";
    CopyWhole(fs, InFolder(source, file), InFolder(target, file));
    if (step) step(++done);
  }
  return true;
}

}  // namespace kvt
