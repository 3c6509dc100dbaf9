/*
 * Counts students by level and grade and keeps the record numbers behind each level, for use by
 * the printouts. BuildLevelCounts goes through the student file once, leaves out those
 * LevelTablePassesOver rejects, refreshes each remaining student's level and adds to the matching
 * row twice: in column 0 for all grades and in the grade's own column. The other functions turn
 * counts and codes into the texts that stand beside them.
 */
#include "printing/levels/LevelTable.h"

#include <algorithm>
#include <cmath>

#include "core/lookup/GradeText.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/Text.h"
#include "core/standing/AllStar.h"
#include "core/standing/DemeritValues.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Also delivers the grade's index through place, which is meaningful only when the result is
// false. A grade that is not in the list is passed over too.
bool LevelTablePassesOver(const StudentRecord& r, std::size_t& place, const std::string& grades) {
  const std::string flags = r.FlagRegister();
  const char grade = r.GradeCode();
  if (HoldsChar(flags, 'W') || HoldsChar(flags, 'O') || grade == '^' || grade == '#') return true;
  place = FindChar(grades, grade);
  return place == std::string::npos;
}

}  // namespace

LevelTable BuildLevelCounts(ProgramState& s, const std::function<void(std::uint32_t)>& progress) {
  CoreState& c = s.core;
  LevelTable t;
  t.gradeCodes = c.kvt.GradeCodes;
  for (auto& row : t.counts) row.assign(t.gradeCodes.size() + 1, 0);
  const bool skipMinors = HoldsChar(c.kvt.SpecialRequest, 't');
  StudentPass pass(s);
  for (std::uint32_t n = 1; n <= c.StudentCount; ++n) {
    StudentOnFile student = ReadStudent(s, n);
    std::size_t place = 0;
    if (!LevelTablePassesOver(student.record, place, t.gradeCodes)) {
      const LevelStanding standing = RefreshLevelOf(s, student);
      const std::size_t column = place + 1;
      ++t.counts[kLevelTotalsRow][0];
      ++t.counts[kLevelTotalsRow][column];
      // One level a student, from the digit: titles that contain one
      // another cannot count a student twice.
      const int level = standing.levelDigit.empty() ? 0 : '5' - standing.levelDigit[0];
      // The digit runs opposite to the level: '4' gives level 1 and '1' gives level 4. An empty or
      // other digit leaves the student in the totals row alone, so the levels may add up to less
      // than the total.
      if (level >= 1 && level <= 4) {
        const auto row = static_cast<std::size_t>(level);
        t.records[row].push_back(n);
        ++t.counts[row][0];
        ++t.counts[row][column];
        // All Stars are a part of level 1 and count in both rows, so the two must not be added
        // together.
        if (level == 1 && IsAllStar(c.site, student.record.HistoryView(), skipMinors)) {
          t.records[kAllStarsRow].push_back(n);
          ++t.counts[kAllStarsRow][0];
          ++t.counts[kAllStarsRow][column];
        }
      }
    }
    // Reported for passed-over students as well, so the progress reaches StudentCount.
    if (progress) progress(n);
  }
  return t;
}

// Rounds to whole percents with halves going up: 1 of 8 is 12.5 and gives "13%". A total of 0
// gives an empty text and avoids the division.
std::string LevelShare(long count, long total) {
  if (total == 0) return {};
  return std::to_string(std::lround(100.0 * static_cast<double>(count) / static_cast<double>(total))) + "%";
}

std::string LevelRowTitle(const ProgramState& s, int level) {
  const std::string word = s.core.kvt.GradeCodes.size() < 7 ? s.core.LevelWord + " " : std::string("Level ");
  return word + " " + std::to_string(level);
}

std::string LevelGradeHeading(const ProgramState& s, char gradeCode) {
  const std::string text = GradeTextOf(s, std::string(1, gradeCode));
  if (s.core.sharing.ModSetActive) return text + " " + s.core.GradeWord;
  // Compares as text, where digits sort before letters: "7" becomes "7 grade", while "K" stays as
  // it is.
  if (!text.empty() && text < "K") return text + " grade";
  return text;
}

std::string LevelAllGradesHeading(const ProgramState& s) {
  return s.core.sharing.ModSetActive ? "All " + s.core.GradesWord : std::string("All Grades");
}

}  // namespace kvt
