/*
 * Builds the default line lists of site.dat and kvt.dat and writes both into a folder. The order
 * of the lines is the file format, since readers find a setting by its position; a line added or
 * dropped shifts every setting after it. Answers from outside pass through SafeSettingValue, so
 * none can turn into a comment line or split in two.
 */
#include "core/settings/SettingsDefaults.h"

#include "core/settings/SettingsLine.h"
#include "core/settings/SiteFile.h"
#include "platform/fs/TextFile.h"

namespace kvt {

std::vector<std::string> DefaultSiteLines(const std::string& verificationCode) {
  // Thirteen header values, then two "done" lines that close the empty infraction and minor
  // sections, then "free", the first row of the stage section.
  std::vector<std::string> lines{"Principal", "0",   "10",  "20",  "21",  "yes", "21",
                                 "yes",       "7",   "yes", "yes", SafeSettingValue(verificationCode), "1",
                                 "done",      "done", "free"};
  for (char d = '1'; d <= '7'; ++d) lines.push_back(std::string("Stage  ") + d);
  AppendDefaultSiteTail(lines);
  return lines;
}

void AppendDefaultSiteTail(std::vector<std::string>& lines) {
  // This "done" closes the caller's stage section, so the stages must be in the list already and
  // must not bring their own.
  lines.push_back("done");
  lines.push_back(kDirectsMarker);
  for (const std::string& name : DefaultAdditionalDirects()) lines.push_back(name);
  lines.push_back("done");
  for (const char* item : {"a fighting", "b disruptive behavior", "c theft", "d vandalism",
                           "e possession of a weapon", "f use of an illegal substance",
                           "g possession of an illegal substance", "h threats to staff or student",
                           "z << see student folder >>"})
    lines.push_back(item);
  // "done" ends the direct items. The five values after it are read in turn as minor word,
  // time-out rule, counselor alert, special message switch and fading days.
  for (const char* tail : {"done", kDefaultMinorWord, "no", "no", "no", kDefaultFadingDays}) lines.push_back(tail);
}

std::vector<std::string> DefaultKvtLines(const KvtChoices& c) {
  const std::string school = SafeSettingValue(c.school);
  const std::string user = SafeSettingValue(c.user);
  std::vector<std::string> lines{SafeSettingValue(c.school + " - " + c.user), "no special options", "xxx", school,
                                 user};
  for (char d = '1'; d <= '6'; ++d) lines.push_back(std::string("xxx ") + d);
  for (char d = '1'; d <= '4'; ++d) lines.push_back(std::string("no photos ") + d);
  for (const char* line : {"yes", "101", "yes"}) lines.push_back(line);
  // No stage digits gives "none", while empty grade codes on the next line give the general "xxx".
  lines.push_back(SafeSettingValue(c.stageDigits, "none"));
  lines.push_back(SafeSettingValue(c.gradeCodes));
  for (const char* line : {"no mask", "no", "no", "no", "no mask", "all"}) lines.push_back(line);
  return lines;
}

void WriteDefaultSettingsFiles(FileSystem& fs, const std::string& folder, const std::string& verificationCode,
                               const KvtChoices& choices) {
  std::string base = folder;
  // An empty folder stays empty, so both files then go to the current folder.
  if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
  WriteLines(fs, base + "kvt.dat", DefaultKvtLines(choices));
  WriteLines(fs, base + "site.dat", DefaultSiteLines(verificationCode));
}

}  // namespace kvt
