/*
 * Fills the five level titles in the site settings from QXalias.dat or from the defaults.
 * LoadLevelTitles lets TakeOverOldTitles turn an alias.dat into the newer file first, so that the
 * check and the reading after it already see the result.
 */
#include "core/settings/LevelTitleFile.h"

#include <vector>

#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"

namespace kvt {
namespace {

constexpr const char* kShortFileNotice =
    "There is an error in the file that stores your Quorin Level Alias titles. It is being deleted. Your titles "
    "will be reset to the KVT defaults. Use Site Editor Option #1 to retitle your Quorin Levels.";

// alias.dat becomes QXalias.dat with title 0 in front. A short alias.dat
// keeps what it has; the missing levels take their defaults.
void TakeOverOldTitles(ProgramState& s) {
  const std::vector<std::string> old = ReadLines(s.fs, kOldLevelTitleFile);
  // An existing QXalias.dat wins: the old titles are then dropped unused.
  if (!s.fs.FileExists(kLevelTitleFile)) {
    std::array<std::string, 5> titles = DefaultLevelTitles(s.core.USA);
    // Old line k goes to title k + 1, so two old lines fill titles 1 and 2, while 0, 3 and 4 keep
    // their defaults.
    for (std::size_t k = 0; k < 4 && k < old.size(); ++k) titles[k + 1] = old[k];
    ReplaceLines(s.fs, kLevelTitleFile, std::vector<std::string>(titles.begin(), titles.end()));
  }
  // Deleted last, so the old titles stay on disk until the new file has been written.
  s.fs.Kill(kOldLevelTitleFile);
}

}  // namespace

std::array<std::string, 5> DefaultLevelTitles(bool usa) {
  const std::string level = usa ? "Quorin Level " : "Quorine Level ";
  return {"All Star", level + "One", level + "Two", level + "Three", level + "Four"};
}

void LoadLevelTitles(ProgramState& s) {
  std::array<std::string, 5>& titles = s.core.site.LevelTitles;
  if (s.fs.FileExists(kOldLevelTitleFile)) TakeOverOldTitles(s);
  if (!s.fs.FileExists(kLevelTitleFile)) {
    titles = DefaultLevelTitles(s.core.USA);
    return;
  }
  const std::vector<std::string> lines = ReadLines(s.fs, kLevelTitleFile);
  if (lines.size() < titles.size()) {
    Tell(s, kShortFileNotice);
    // With the file gone, the next load takes the defaults without repeating the notice.
    s.fs.Kill(kLevelTitleFile);
    titles = DefaultLevelTitles(s.core.USA);
    return;
  }
  for (std::size_t k = 0; k < titles.size(); ++k) titles[k] = lines[k];
}

}  // namespace kvt
