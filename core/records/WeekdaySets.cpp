/*
 * Names the weekday back-up sets, finds their markers and ranks the sets for a search. A marker
 * alone decides whether a set is listed; its copies are not looked for here. Day codes are
 * compared as plain strings, so the ranking relies on later days having greater codes.
 */
#include "core/records/WeekdaySets.h"

#include <algorithm>

#include "core/calendar/DayCode.h"
#include "platform/fs/FileSystem.h"

namespace kvt {

const std::vector<SetMember>& WeekdaySetMembers() {
  static const std::vector<SetMember> members = {{"maindata.dat", kSetStudentFile},
                                                 {"teacher.dat", kSetStaffFile},
                                                 {"kvt.dat", kSetKvtFile},
                                                 {"site.dat", kSetSiteFile},
                                                 {"extend.dat", kSetExtendFile}};
  return members;
}

std::string WeekdaySetName(const Date& day) {
  // Weekday counts Sunday as 1 but set names start at 0, so a Monday (2) gives "1-Monday".
  const int weekday = Weekday(day);
  return std::to_string(weekday - 1) + "-" + WeekdayName(weekday);
}

std::vector<std::string> WeekdaySetNames() {
  std::vector<std::string> names;
  for (int weekday = 1; weekday <= 7; ++weekday) names.push_back(std::to_string(weekday - 1) + "-" + WeekdayName(weekday));
  return names;
}

std::optional<std::string> FindSetMarker(const FileSystem& fs, const std::string& set) {
  // The dot right after the set name keeps the set's own copies out: "1-MondayTeacher.bkp" does
  // not match "1-Monday.*".
  const std::vector<std::string> found = fs.List(set + ".*");
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::string MarkerDayCode(const std::optional<std::string>& marker) {
  if (!marker || marker->size() < 2) return "AA";
  return marker->substr(marker->size() - 2);
}

std::string SetFileName(const std::string& set, const SetMember& member) { return set + member.suffix; }

std::vector<BackUpSet> ListBackUpSets(const FileSystem& fs) {
  std::vector<BackUpSet> sets;
  for (const std::string& name : WeekdaySetNames()) {
    const std::optional<std::string> marker = FindSetMarker(fs, name);
    if (!marker || marker->size() < 2) continue;
    sets.push_back({name, MarkerDayCode(marker), *marker});
  }
  return sets;
}

std::vector<BackUpSet> SetsForDeletionDay(const FileSystem& fs, const std::string& dayCode) {
  std::vector<BackUpSet> later, earlier;
  for (BackUpSet& set : ListBackUpSets(fs)) {
    // Undated sets can't be ranked. Below, a code equal to dayCode goes with the later ones, where
    // the ascending sort puts it first.
    if (set.dayCode == kNoDateCode) continue;
    (set.dayCode >= dayCode ? later : earlier).push_back(std::move(set));
  }
  auto byDay = [](const BackUpSet& a, const BackUpSet& b) { return a.dayCode < b.dayCode; };
  std::stable_sort(later.begin(), later.end(), byDay);
  // The swapped arguments sort newest first: for dayCode "CD", sets CB, CC, CD and CF come out as
  // CD, CF, CC, CB.
  std::stable_sort(earlier.begin(), earlier.end(), [&](const BackUpSet& a, const BackUpSet& b) { return byDay(b, a); });
  later.insert(later.end(), earlier.begin(), earlier.end());
  return later;
}

}  // namespace kvt
