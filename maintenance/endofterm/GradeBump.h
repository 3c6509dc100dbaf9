#pragma once
// Last year's students one grade up for the new year's student file:
// the withdrawn, the leaving grade and grades no longer in use stay
// behind; in export mode the students who reach the leaving grade go to
// a file of their own for another folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

class StudentRecord;
struct ProgramState;

// Kindergarten, grades 1 to 9, "A" to "E" for 10 to 14, then "X".
inline constexpr std::string_view kGradeLadder = "K123456789ABCDEX";
// The grade after code on the ladder; "X" after the last and after a code
// the ladder does not know.
char LadderCodeAfter(char code);

struct BumpChoice {
  std::string gradeCodes;  // in use, in order; in export mode the code after the top one added
  char leaving = 'X';      // the grade that leaves the school
  bool exportMode = false;
  bool modSet = false;     // a site of the word set keeps grades and staff keys
  std::string today;       // day code of DataSince
};

// The choice for the site's grade codes (ascending).
BumpChoice ChooseBump(const std::string& gradeCodes, bool exportMode, bool modSet, const std::string& today);

enum class BumpGoes { Behind, BehindNoticed, NewYear, Exported };

// Where the student goes; r becomes the new year's record when it goes on.
BumpGoes BumpStudent(StudentRecord& r, const BumpChoice& c);

struct BumpedSchool {
  std::string newYear;   // whole records, the end marker last
  std::string exported;  // the same for the export file; empty unless export mode
  std::vector<std::string> leftBehind;  // names of the students noticed staying behind
  std::uint32_t carried = 0, exportedCount = 0;
};

// Records of the student file (whole 256-byte records) up to the first
// placeholder or end marker.
BumpedSchool BumpSchool(std::string_view students, const BumpChoice& c);
// The same over students 1 to j of the open student file, in one pass.
BumpedSchool BumpOpenSchool(ProgramState& s, const BumpChoice& c);

}  // namespace kvt
