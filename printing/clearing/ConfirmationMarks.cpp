/*
 * Records in a queue file that its waiting slips were printed. MarkConfirmationsPrinted reads the
 * file, MarkedPrintedLines picks the lines whose tenth character is '1', and PrintedLine gives
 * those a new state and count. Other lines are copied as they are, so the order and number of
 * lines stay the same.
 */
#include "printing/clearing/ConfirmationMarks.h"

#include "core/settings/SharedFolder.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "core/services/SortFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kStateAt = 9;

// The caller must have checked that the line reaches the state character. "ABCDEFGH51|
// 2|Detention" becomes "ABCDEFGH53| 3|Detention"; without a "|" only the state changes.
std::string PrintedLine(const std::string& line) {
  std::string out = line;
  out[kStateAt] = line.starts_with("Auto") ? '0' : '3';
  const std::size_t first = out.find('|');
  if (first == std::string::npos) return out;
  const std::size_t second = out.find('|', first + 1);
  const std::string count = out.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  const long times = static_cast<long>(Val(count)) + 1;
  std::string rest = second == std::string::npos ? std::string() : out.substr(second);
  return out.substr(0, first + 1) + " " + std::to_string(times) + rest;
}

}  // namespace

std::vector<std::string> MarkedPrintedLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines)
    out.push_back(line.size() > kStateAt && line[kStateAt] == '1' ? PrintedLine(line) : line);
  return out;
}

void MarkConfirmationsPrinted(ProgramState& s, const std::string& fileName) {
  const std::string path = ConfirmationsFolder(s) + fileName;
  if (!s.fs.FileExists(path)) return;
  ReplaceLines(s.fs, path, MarkedPrintedLines(ReadBoundedLines(s.fs, path, kOutsideTextLimit)));
}

}  // namespace kvt
