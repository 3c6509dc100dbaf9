/*
 * Recognises and renames year folders by the last part of a path, and reads or rewrites the
 * pointer to the data folder.
 */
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

// Only the first '#' splits the line. With "kvt2021" as last year and "kvt2022" as this year,
// "Main#c:\kvt2021" becomes "Main#c:\kvt2022", while a line without '#' comes back unchanged.
std::string FolderLineForThisYear(const std::string& line, const std::string& lastYear, const std::string& thisYear) {
  const std::size_t hash = line.find('#');
  if (hash == std::string::npos) return line;
  return line.substr(0, hash + 1) + RenameYearComponent(line.substr(hash + 1), lastYear, thisYear);
}

bool IsYearFolder(const std::string& path, const std::string& kvtDir) {
  // The empty test keeps a path without a last component from matching an empty kvtDir.
  return !LastPathComponent(path).empty() && NamesEqual(LastPathComponent(path), kvtDir);
}

void RewriteDataPointer(ProgramState& s, const std::string& line) {
  ReadPointerFile(s);  // made with the default folder when missing
  RewriteDataPointer(s.fs, PointerFilePath(s), line);
}

std::string PointedDataFolder(ProgramState& s) { return ReadPointerFile(s).dataFolder; }

std::string SharedFolderIn(ProgramState& s, const std::string& sharingFile) {
  return ParseSharingFile(ReadLines(s.fs, sharingFile)).SharingPath();
}

}  // namespace kvt
