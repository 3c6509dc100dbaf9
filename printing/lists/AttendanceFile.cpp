/*
 * Turns the queue lines of list.dat into a sorted file and reads record numbers and consequence
 * rows back from its lines. The readers rely on the shape AttendanceLine leaves: the consequence
 * first, the record in the last four characters, then a possible "$".
 */
#include "printing/lists/AttendanceFile.h"

#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "core/services/SortFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::string AttendanceLine(const std::string& queueLine) {
  std::string line = queueLine.size() > 4 ? queueLine.substr(4) : std::string();
  // After the staff code is cut, "b$1042" becomes "b1042$", and the next step makes it "21042$".
  if (line.find('$') != std::string::npos && line.size() >= 2) line = line.substr(0, 1) + line.substr(2) + "$";
  if (!line.empty() && line[0] >= 'a' && line[0] <= 'g') line[0] = static_cast<char>('1' + (line[0] - 'a'));
  if (!line.empty() && line[0] == '@') line[0] = '1';
  return line;
}

void BuildAttendanceFile(ProgramState& s) {
  std::vector<std::string> lines;
  for (const std::string& queued : ReadLines(s.fs, "list.dat")) lines.push_back(AttendanceLine(queued));
  ReplaceLines(s.fs, kAttendanceFile, SortedLines(std::move(lines)));
}

long AttendanceRecordOf(const std::string& line) {
  const std::string digits = line.ends_with('$') ? line.substr(0, line.size() - 1) : line;
  if (digits.size() < 4) return 0;
  const std::string tag = digits.substr(digits.size() - 4);
  for (const char c : tag)
    if (c < '0' || c > '9') return 0;
  // "21042$" has the tag "1042" and so names record 42.
  return static_cast<long>(Val(tag)) - 1000;
}

std::size_t AttendanceRowOf(char consequence) {
  if (consequence >= '1' && consequence <= '7') return static_cast<std::size_t>(consequence - '0');
  if (consequence >= 'A' && consequence <= 'I') return static_cast<std::size_t>(consequence - 'A') + 8;
  return 1;
}

}  // namespace kvt
