#pragma once
// Default settings files: site.dat as the repairs recreate it and kvt.dat
// as the set-up wizard writes it. Tests and the benchmark generator lay a
// valid data folder with WriteDefaultSettingsFiles.

#include <string>
#include <vector>

namespace kvt {

class FileSystem;

// The fifty lines of the default site.dat: no infraction or minor codes,
// seven stages "Stage  1" to "Stage  7", the nine additional consequences,
// nine direct-assignment items a to h and z, the default options tail.
std::vector<std::string> DefaultSiteLines(const std::string& verificationCode);
// Every default site.dat after its stages: the nine additional
// consequences, the direct-assignment items and the options tail.
void AppendDefaultSiteTail(std::vector<std::string>& lines);
// The options tail's values there that a blank field is reset to.
inline constexpr const char* kDefaultMinorWord = "xxx";
inline constexpr const char* kDefaultFadingDays = "0";

struct KvtChoices {
  std::string school = "Sample School";
  std::string user = "Office";
  std::string stageDigits = "1234567";  // stages that have a name
  std::string gradeCodes = "678";       // characters of "K123456789ABCDE"
};

// The 26 lines of kvt.dat the set-up wizard writes for these answers.
std::vector<std::string> DefaultKvtLines(const KvtChoices& choices);

// Writes folder\kvt.dat and folder\site.dat (folder a program path).
void WriteDefaultSettingsFiles(FileSystem& fs, const std::string& folder, const std::string& verificationCode,
                               const KvtChoices& choices = {});

}  // namespace kvt
