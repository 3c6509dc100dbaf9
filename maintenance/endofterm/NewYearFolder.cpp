/*
 * Builds the year folder under a work name, the target's name plus a suffix. BuildNewYearFolder
 * clears what an earlier run left, writes the extension header, the carried settings and the
 * bumped students there, then renames the whole folder. When the target already stands, the files
 * move over one at a time, in the order kept in names.
 */
#include "maintenance/endofterm/NewYearFolder.h"

#include "data/ExtensionRecord.h"
#include "maintenance/DataFileNames.h"
#include "maintenance/endofterm/GradeBump.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"

namespace kvt {
namespace {

std::string In(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

void CarryText(FileSystem& fs, const std::string& from, const std::string& to) {
  ReplaceLines(fs, to, ReadLines(fs, from));
}

}  // namespace

void ClearWorkFolder(FileSystem& fs, const std::string& work) {
  if (!fs.FolderExists(work)) return;
  for (const std::string& name : fs.List(In(work, "*"))) fs.Kill(In(work, name));
  // The files are removed first, as RmDir takes only an empty folder.
  fs.RmDir(work);
}

void BuildNewYearFolder(FileSystem& fs, const NewYearFolderPlan& plan, const BumpedSchool& school) {
  const std::string work = plan.folder + kBumpWorkSuffix;
  ClearWorkFolder(fs, work);
  fs.MkDir(work);
  std::vector<std::string> names = {kExtensionFileName};
  ReplaceFile(fs, In(work, kExtensionFileName), ExtensionHeaderBytes(1));
  for (const char* name : kCarriedAlways) {
    CarryText(fs, In(plan.lastYear, name), In(work, name));
    names.emplace_back(name);
  }
  for (const char* name : kCarriedWhenThere) {
    // A file last year does not have stays out of names too, so the move loop does not look for
    // it.
    if (!fs.FileExists(In(plan.lastYear, name))) continue;
    CarryText(fs, In(plan.lastYear, name), In(work, name));
    names.emplace_back(name);
  }
  ReplaceFile(fs, In(work, kStudentFileName), school.newYear);
  if (!fs.FolderExists(plan.folder)) {
    // Another station making the year at the same moment makes this fail.
    fs.Rename(work, plan.folder);
    return;
  }
  // Without its old student file first: no moment holds last year's
  // students beside this year's settings.
  if (fs.FileExists(In(plan.folder, kStudentFileName))) fs.Kill(In(plan.folder, kStudentFileName));
  // Added after the others, so the loop below moves it last.
  names.emplace_back(kStudentFileName);
  for (const std::string& name : names) MoveIntoPlace(fs, In(work, name), In(plan.folder, name));
  fs.RmDir(work);
}

}  // namespace kvt
