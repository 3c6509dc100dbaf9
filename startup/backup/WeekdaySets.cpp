/*
 * Turns a date into a weekday set name, builds the copies' file names from it, and reads from the
 * set's marker the day code that DailyBackUp compares with today's.
 */
#include "startup/backup/WeekdaySets.h"

#include "platform/fs/FileSystem.h"

namespace kvt {

const std::vector<SetMember>& WeekdaySetMembers() {
  // MakeWeekdaySet picks these by index 0 to 4, so their order must stay.
  static const std::vector<SetMember> members = {{"maindata.dat", "Maindata.bkp"},
                                                 {"teacher.dat", "Teacher.bkp"},
                                                 {"kvt.dat", "KVT.bkp"},
                                                 {"site.dat", "Site.bkp"},
                                                 {"extend.dat", "Extend.bkp"}};
  return members;
}

std::string WeekdaySetName(const Date& day) {
  const int weekday = Weekday(day);
  return std::to_string(weekday - 1) + "-" + WeekdayName(weekday);
}

std::vector<std::string> WeekdaySetNames() {
  std::vector<std::string> names;
  for (int weekday = 1; weekday <= 7; ++weekday) names.push_back(std::to_string(weekday - 1) + "-" + WeekdayName(weekday));
  return names;
}

std::optional<std::string> FindSetMarker(const FileSystem& fs, const std::string& set) {
  // A copy such as "1-MondayMaindata.bkp" has no dot right after the set name, so the pattern
  // passes it over and finds "1-Monday.BC".
  const std::vector<std::string> found = fs.List(set + ".*");
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::string MarkerDayCode(const std::optional<std::string>& marker) {
  // Without a marker the code is "AA", which sorts before later codes and so makes the back-up
  // due.
  if (!marker || marker->size() < 2) return "AA";
  return marker->substr(marker->size() - 2);
}

std::string SetFileName(const std::string& set, const SetMember& member) { return set + member.suffix; }

}  // namespace kvt
