#pragma once
// The student/consequence report: for the chosen consequences, how many of
// them each student received in the date window and the chosen grades,
// from infraction entries, administrative assignments or both. The list
// walks a history as the other date-window reports do (an extension record
// newer than the last entry read is passed over); the export follows every
// link as it stands, as the file has always been made. Both keep the
// chain walk's guard against a chain that comes back on itself.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/DateWindow.h"

namespace kvt {

struct ProgramState;
class StudentRecord;

enum class StuConsKinds { AdminOnly, InfractionsOnly, Both };

inline constexpr int kStuConsBoxes = 17;  // boxes 1 to 17; box 0 is never shown
inline constexpr const char* kOnceOnlyBoxCaption = "'Once Only' Consquence";
inline constexpr const char* kDoOnceTitle = "'Do Once' Consequence";

// The consequence character of box 1 to 17: "1" to "7", "A" to "I", "!".
char BoxConsequence(int box);

struct StuConsOptions {
  std::string consequences;  // the characters of the checked boxes, in box order
  StuConsKinds kinds = StuConsKinds::Both;
  std::string grades;
  DayWindow window;
};

enum class StuConsWalk { List, Export };

// The counts of each chosen consequence, in the order of o.consequences.
std::vector<long> StudentConsequenceCounts(ProgramState& s, const StudentRecord& r, const StuConsOptions& o,
                                           StuConsWalk walk);

struct StuConsRow {
  long count = 0;
  std::string storedName;
  std::uint32_t recordNo = 0;
  std::string studentId;
};

// Students with a count above 0, highest count first, equal counts in the
// text order of their stored names. Records 1 to j read by number (deleted
// records passed over, the first "Zyyy" placeholder ends the file).
std::vector<StuConsRow> BuildStuConsList(ProgramState& s, const StuConsOptions& o);

// The list's lines: the count in three digits with leading zeros (a larger
// count whole), a blank, the name in comma form; with split counts a line
// of one blank before each change of count. Each line keeps its row, so a
// double click never reads a student back out of the text.
struct StuConsLines {
  std::vector<std::string> lines;
  std::vector<int> rowOf;  // the row of each line, -1 for a separator
};
StuConsLines StuConsLinesOf(const std::vector<StuConsRow>& rows, bool split);

// The export: the heading (the box captions always quoted, quotes doubled,
// a formula made plain) and one line a student of the chosen grades, also
// when every count is 0; at least 16 count fields.
std::vector<std::string> StuConsCsvLines(ProgramState& s, const StuConsOptions& o,
                                         const std::vector<std::string>& boxCaptions);
// Written whole; "Your data has been exported." or the failure told.
bool ExportStuCons(ProgramState& s, const std::string& path, const std::vector<std::string>& lines);

struct StuConsPrintTexts {
  StuConsKinds kinds = StuConsKinds::Both;
  std::string from, to;
  std::vector<std::string> titles;  // the chosen consequences' titles
};
// Three columns a page, a footer on each page; one page has no number.
// False when it did not print (core/services/PrintJob.h).
bool PrintStuConsReport(ProgramState& s, const std::vector<std::string>& lines, const StuConsPrintTexts& texts);

}  // namespace kvt
