/*
 * Reads, writes and orders the lines of flag.dat. ParseFlagFile and FlagFileText are the two
 * directions of the format and touch no disk; ReadFlagLines and WriteFlagFile put the file access
 * around them, and CreateFlags feeds the default lines to the same writer.
 */
#include "groups/FlagFile.h"

#include <algorithm>

#include "core/services/MasterLog.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {

std::vector<std::string> DefaultFlagLines() {
  return {"!-7 day kids", "?-whole school", "F-Female Students", "M-Male Students", "W-Withdrawn Students",
          "O-Off Track"};
}

FlagFileLines ParseFlagFile(const std::vector<std::string>& fileLines) {
  FlagFileLines read;
  if (fileLines.empty()) return read;
  const double count = Val(fileLines[0]);
  // A negative count is turned into 0 before the cast, as a negative double has no defined value
  // as an unsigned number.
  const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
  const std::size_t present = fileLines.size() - 1;
  read.shorterThanCount = present < wanted;
  // With a count of 5 and 3 lines after it, 3 are taken and shorterThanCount is set; with a count
  // of 2 and 3 lines, the third is left out.
  const std::size_t take = std::min(wanted, present);
  read.lines.assign(fileLines.begin() + 1, fileLines.begin() + 1 + static_cast<std::ptrdiff_t>(take));
  return read;
}

std::vector<std::string> FlagFileText(const std::vector<std::string>& flagLines) {
  std::vector<std::string> text;
  text.reserve(flagLines.size() + 1);
  text.push_back(" " + std::to_string(flagLines.size()));
  text.insert(text.end(), flagLines.begin(), flagLines.end());
  return text;
}

void CreateFlags(ProgramState& s) { WriteFlagFile(s, DefaultFlagLines()); }

std::vector<std::string> ReadFlagLines(ProgramState& s) {
  if (!s.fs.FileExists(kFlagFile)) CreateFlags(s);
  FlagFileLines read = ParseFlagFile(ReadLines(s.fs, kFlagFile));
  if (read.shorterThanCount) {
    WriteMasterLogDated(s, std::string(kFlagFile) + " holds fewer flag lines than its count: " +
                               std::to_string(read.lines.size()) + " read");
  }
  return std::move(read.lines);
}

std::vector<std::string> ShownFlagList(std::vector<std::string> flagLines) {
  const bool locked = std::any_of(flagLines.begin(), flagLines.end(),
                                  [](const std::string& line) { return FlagLetterOf(line) == '+'; });
  // Added before the sort, so that it lands in its sorted place and not at the end.
  if (!locked) flagLines.emplace_back(kLockedFlagLine);
  std::stable_sort(flagLines.begin(), flagLines.end(), NameLess);
  return flagLines;
}

void WriteFlagFile(ProgramState& s, const std::vector<std::string>& flagLines) {
  ReplaceLines(s.fs, kFlagFile, FlagFileText(flagLines));
}

}  // namespace kvt
