#pragma once
// The level table: how the school's students spread over the four levels
// and the All Stars, whole school and grade by grade, built in one pass
// over the student file; and the per-row record lists the level lists
// print from.

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/standing/AllStar.h"

namespace kvt {

struct ProgramState;
struct SiteTables;

// Row kinds: 0 the All Stars, 1 to 4 levels One to Four, 5 the totals.
inline constexpr std::size_t kAllStarsRow = 0;
inline constexpr std::size_t kLevelTotalsRow = 5;

struct LevelTable {
  std::string gradeCodes;  // the site's grades, in order
  // counts[row][0] the whole school, counts[row][g] the grade at place g
  // (1 .. gradeCodes.size()) of gradeCodes.
  std::array<std::vector<long>, 6> counts;
  // The record numbers counted in rows 0 to 4, in file order.
  std::array<std::vector<std::uint32_t>, 5> records;

  long Count(std::size_t row, std::size_t column) const { return counts[row][column]; }
};

// One StudentPass: every student not withdrawn ("W"), off track ("O"),
// of grade "^" or "#" or of a grade the site does not have gets a fresh
// standing (stored) and is counted on exactly the level LevelOf gives. The
// record buffer is left alone. progress(n) after record n.
LevelTable BuildLevelCounts(ProgramState& s, const std::function<void(std::uint32_t)>& progress = {});

// count / total as a whole percentage ("25%"); "" when total is 0.
std::string LevelShare(long count, long total);

// "Quorin Level 1" with the level word, "Level 1" for seven grades or more.
std::string LevelRowTitle(const ProgramState& s, int level);
// The heading of a grade column: "7th grade", "Kindergarten", or with the
// site's own word set the text and the grade word.
std::string LevelGradeHeading(const ProgramState& s, char gradeCode);
// "All Grades", or "All " + the grades word with the site's word set.
std::string LevelAllGradesHeading(const ProgramState& s);

}  // namespace kvt
