/*
 * Works out from multidir.txt which schools an installation has and sets each one up for sharing.
 * ShareEveryDirectory finds the list from the data path, SharedSchools turns its lines into pairs
 * of folders, and each pair is then handled by itself, so one school's file error does not stop
 * the others.
 */
#include "startup/sharingsetup/MultiDirSharing.h"

#include "core/calendar/SchoolYear.h"
#include "core/services/MasterLog.h"
#include "core/services/PortCalls.h"
#include "platform/fs/TextFile.h"
#include "startup/newyear/NewYearFolders.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

std::vector<std::string> MultiDirComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

bool UsableSchoolFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of(":*?\"<>|") == std::string::npos;
}

std::string MultiDirWithoutSeparator(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

}  // namespace

std::string SchoolFolderOf(const std::string& dataFolder, const std::string& kvtDir) {
  const std::vector<std::string> parts = MultiDirComponents(dataFolder);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (!NamesEqual(parts[i], kvtDir)) continue;
    const std::string& school = parts[i - 1];
    // The folder before the year folder must not be the first component, which is the drive. With
    // year folder Y, "C:\North\Y" gives "North", while "C:\Y" gives "".
    return i >= 2 && UsableSchoolFolderName(school) ? school : "";
  }
  return "";
}

std::vector<SharedSchool> SharedSchools(const std::vector<std::string>& lines, const std::string& kvtDir,
                                        const std::string& sharedParent) {
  std::vector<SharedSchool> schools;
  for (const std::string& line : lines) {
    const std::size_t hash = line.find('#');
    const std::string folder = MultiDirWithoutSeparator(hash == std::string::npos ? line : line.substr(hash + 1));
    const std::string school = SchoolFolderOf(folder, kvtDir);
    if (school.empty()) continue;
    schools.push_back({folder, sharedParent + school});
  }
  return schools;
}

std::string MultiDirListPath(const std::string& dataPath, const std::string& kvtDir) {
  // The separators are stripped before each step up, or a trailing one would use up a level. With
  // year folder Y, "C:\K\North\Y\" leads to "C:\K\" and so to "C:\K\Y\multidir.txt".
  const std::string above = ParentOf(MultiDirWithoutSeparator(ParentOf(MultiDirWithoutSeparator(dataPath))));
  return above + kvtDir + "\\multidir.txt";
}

std::vector<std::string> ShareEveryDirectory(ProgramState& s, const std::string& sharedFolder) {
  std::vector<std::string> failed;
  const std::string kvtDir = YearFolderName(s);
  const std::string list = MultiDirListPath(s.startup.DataPath, kvtDir);
  std::vector<std::string> lines;
  try {
    lines = ReadLines(s.fs, list);
  } catch (const FileError& e) {
    WriteMasterLog(s, std::string("The sharing set-up found no list of data folders: ") + e.what());
    // Without the list no school is known, so its own path stands as the one failure.
    return {list};
  }
  for (const SharedSchool& school : SharedSchools(lines, kvtDir, ParentOf(MultiDirWithoutSeparator(sharedFolder)))) {
    try {
      if (!s.fs.FolderExists(school.sharedFolder)) s.fs.MkDir(school.sharedFolder);
      OpenWindow(s, s.ports.sharing.copyDataFiles, school.dataFolder, school.sharedFolder);
      // Written last, so a school whose folder or copy failed with a FileError is not given a new
      // sharing.txt.
      ReplaceLines(s.fs, school.dataFolder + "\\sharing.txt", {"Publish," + school.sharedFolder});
    } catch (const FileError& e) {
      failed.push_back(school.dataFolder);
      WriteMasterLog(s, "The sharing set-up could not share " + school.dataFolder + ": " + e.what());
    }
  }
  return failed;
}

}  // namespace kvt
