#include "startup/newyear/NewYearFolders.h"

#include <vector>

#include "core/calendar/DayCode.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "startup/StartUpSequence.h"
#include "core/calendar/YearFolderPath.h"
#include "state/ProgramState.h"

namespace kvt {

std::string RenameYearComponent(const std::string& path, const std::string& from, const std::string& to) {
  return BesideYearFolder(path, from, to).value_or(path);
}

std::string FolderLineForThisYear(const std::string& line, const std::string& lastYear, const std::string& thisYear) {
  const std::size_t hash = line.find('#');
  if (hash == std::string::npos) return line;
  return line.substr(0, hash + 1) + RenameYearComponent(line.substr(hash + 1), lastYear, thisYear);
}

std::string ParentOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

bool IsYearFolder(const std::string& path, const std::string& kvtDir) {
  return !LastPathComponent(path).empty() && NamesEqual(LastPathComponent(path), kvtDir);
}

void RewriteDataPointer(ProgramState& s, const std::string& line) {
  const PointerFile pointer = ReadPointerFile(s);
  std::vector<std::string> lines = ReadLines(s.fs, pointer.holder);
  if (lines.empty()) lines.emplace_back();
  lines[0] = line;
  ReplaceLines(s.fs, pointer.holder, lines);
}

std::string PointedDataFolder(ProgramState& s) { return ReadPointerFile(s).dataFolder; }

std::string SharedFolderIn(ProgramState& s, const std::string& sharingFile) {
  return ParseSharingFile(ReadLines(s.fs, sharingFile)).SharingPath();
}

}  // namespace kvt
