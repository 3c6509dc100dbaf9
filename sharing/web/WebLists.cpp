/*
 * Sorts the student file onto five lists in one pass and cuts those lists down for the pages. Each
 * line carries the grade code as its first character, which GradeList matches and both helpers
 * take off.
 */
#include "sharing/web/WebLists.h"

#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/Text.h"
#include "core/standing/AllStar.h"
#include "core/standing/Level.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

LevelLists CollectLevelLists(ProgramState& s) {
  CoreState& c = s.core;
  LevelLists lists;
  StudentPass pass(s);
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
    StudentOnFile student = ReadStudent(s, n);
    const StudentRecord& r = student.record;
    const std::string flags = r.FlagRegister();
    if (HoldsChar(flags, 'W') || HoldsChar(flags, 'O')) continue;
    const LevelStanding standing = RefreshLevelOf(s, student);
    const std::string line = std::string(1, r.GradeCode()) + CommaForm(r.Name());
    // The levels are not exclusive: a student whose own title contains two of the configured
    // titles goes on both lists.
    for (std::size_t level = 1; level <= 4; ++level) {
      // An empty title would hold every student.
      const std::string& title = c.site.LevelTitles[level];
      if (title.empty() || !Contains(standing.levelTitle, title)) continue;
      lists[level].push_back(line);
      if (level == 1 && IsAllStar(c.site, r.HistoryView(), false)) lists[0].push_back(line);
    }
  }
  return lists;
}

// Asked for grade '9', the line "9Doe, Jane" gives "Doe, Jane"; the order of the level list is
// kept.
std::vector<std::string> GradeList(const std::vector<std::string>& level, char grade) {
  std::vector<std::string> names;
  for (const std::string& line : level)
    if (!line.empty() && line[0] == grade) names.push_back(line.substr(1));
  return names;
}

std::vector<std::string> NamesOnly(const std::vector<std::string>& level) {
  std::vector<std::string> names;
  names.reserve(level.size());
  // An empty line is passed through, as substr(1) would throw on it.
  for (const std::string& line : level) names.push_back(line.empty() ? line : line.substr(1));
  return names;
}

}  // namespace kvt
