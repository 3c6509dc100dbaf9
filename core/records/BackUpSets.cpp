/*
 * Finds which weekday sets exist by listing their marker files, then orders the dated ones around
 * the day a record was deleted. Day codes are compared as plain text throughout.
 */
#include "core/records/BackUpSets.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "platform/fs/FileSystem.h"

namespace kvt {

std::vector<BackUpSet> ListBackUpSets(const FileSystem& fs) {
  std::vector<BackUpSet> sets;
  for (const char* name : kBackUpSetNames) {
    const std::vector<std::string> markers = fs.List(std::string(name) + ".*");
    if (markers.empty()) continue;
    const std::string& marker = markers.front();
    // A shorter name would make the subtraction below wrap around.
    if (marker.size() < 2) continue;
    sets.push_back({name, marker.substr(marker.size() - 2)});
  }
  return sets;
}

std::vector<BackUpSet> SetsForDeletionDay(const FileSystem& fs, const std::string& dayCode) {
  std::vector<BackUpSet> later, earlier;
  for (BackUpSet& set : ListBackUpSets(fs)) {
    if (set.dayCode == kNoDateCode) continue;
    (set.dayCode >= dayCode ? later : earlier).push_back(std::move(set));
  }
  auto byDay = [](const BackUpSet& a, const BackUpSet& b) { return a.dayCode < b.dayCode; };
  std::stable_sort(later.begin(), later.end(), byDay);
  // The swapped arguments turn the order to newest first. With sets of days 3, 5 and 8 and a
  // deletion on day 5, the result is 5, 8, 3.
  std::stable_sort(earlier.begin(), earlier.end(), [&](const BackUpSet& a, const BackUpSet& b) { return byDay(b, a); });
  later.insert(later.end(), earlier.begin(), earlier.end());
  return later;
}

}  // namespace kvt
