#pragma once
// The past years' folders beside this year's: which the Archive Assistant
// offers, what a folder needs to be switched to, and which two-digit years
// an import takes. Plain values and the file system only.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace kvt {

class FileSystem;

inline constexpr std::size_t kArchiveOptions = 6;
inline constexpr const char* kArchivePointerFile = "InArchive.txt";

// name in folder, a program path with or without its trailing separator.
std::string InFolder(const std::string& folder, const std::string& name);

// The options, this year first, then four years back and "other archive".
struct ArchiveOption {
  std::string caption;
  std::string folder;  // its name in the parent folder
};
std::array<ArchiveOption, kArchiveOptions> ArchiveOptions(int schoolYear);

// "Switch to " and the option's starting year (characters 6 to 9).
std::string SwitchCaption(const std::string& optionCaption);

// The working folder up to and with its last separator.
std::string ParentFolder(const std::string& workingFolder);

// What the window shows for the folders that stand in parentFolder.
struct ArchiveListing {
  std::array<bool, kArchiveOptions> shown{};
  int current = -1;             // the option of the working folder, shown red
  bool offerSearch = false;     // last year's folder missing, this year shares
  bool selectThisYear = false;  // opened on an archive: back is the default
};
ArchiveListing ListArchives(const FileSystem& fs, const std::string& workingFolder, int schoolYear);

// The five files a year needs. A missing one is taken from its back-up
// copy (".bkp", else ".bak") under the ".dat" name; the first name with
// neither, or nothing when the folder is whole.
inline constexpr std::array<const char*, 5> kYearDataFiles = {"maindata", "extend", "teacher", "kvt", "site"};
std::optional<std::string> CompleteYearFolder(FileSystem& fs, const std::string& folder);

// The answer to "the last two digits of the starting year".
enum class ImportYear { Accepted, NotTwoDigits, ThisYear, NotUnderstood };
ImportYear CheckImportYear(const std::string& answer, int schoolYear);

// The five files copied from source into target, each whole. False, with
// nothing copied, when source lacks one. FileError when a copy fails.
bool ImportYearFiles(FileSystem& fs, const std::string& source, const std::string& target,
                     const std::function<void(int)>& step = {});

}  // namespace kvt
