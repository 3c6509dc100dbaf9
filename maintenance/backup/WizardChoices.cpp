/*
 * Helpers around the choices made before and after a job: which options have no folder, where a
 * set may go, what is kept before a restore, and how an error is sorted for the user. They share
 * no state and take what they need from the file system passed in. KeepDataBeforeRestore has to
 * run before the restore moves files into place, or it would copy the restored data instead of the
 * old.
 */
#include "maintenance/backup/WizardChoices.h"

#include <cstdio>
#include <system_error>

#include "maintenance/backup/JobPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/text/PlainFileName.h"

namespace kvt {

std::vector<WizardOption> MissingOptions(const FileSystem& fs, const YearNames& years) {
  std::vector<WizardOption> missing;
  // These names are relative, so the data folder must be the current folder when this is called.
  if (!fs.FolderExists(years.Notes())) missing.push_back(WizardOption::Notes);
  if (!fs.FolderExists("..\\" + years.lastYear)) missing.push_back(WizardOption::Archive);
  if (!fs.FolderExists("Photos")) missing.push_back(WizardOption::Photos);
  return missing;
}

NewFolderOutcome MakeNewFolder(FileSystem& fs, const std::string& parent, const std::string& name) {
  NewFolderOutcome out;
  if (!IsPlainFileName(name)) {
    // A refused name leaves path empty. After a failed MkDir path is filled in as well, so error
    // has to be looked at before the folder is opened.
    out.refused = true;
    return out;
  }
  out.path = JobPath(parent, name);
  if (fs.FolderExists(out.path)) {
    out.existed = true;
    return out;
  }
  try {
    fs.MkDir(out.path);
  } catch (const FileError& e) {
    out.error = e;
  }
  return out;
}

bool SameFolder(const FileSystem& fs, const std::string& a, const std::string& b) {
  try {
    std::error_code ec;
    // Compares the folders themselves, not their spelling. A folder that is missing or cannot be
    // reached makes the answer false.
    const bool same = std::filesystem::equivalent(fs.Resolve(a), fs.Resolve(b), ec);
    return !ec && same;
  } catch (const FileError&) {
    return false;
  }
}

std::string ProposedBackUpFolder(const FileSystem& fs) {
  if (fs.Drives().count('a')) return "a:\\";
  if (fs.FolderExists("c:\\Documents")) return "c:\\Documents";
  return "c:\\";
}

bool InsideFolder(const FileSystem& fs, const std::string& folder, const std::string& parent) {
  try {
    std::error_code ec;
    // The weak form also accepts a folder that does not exist yet, and resolves ".." and links in
    // the part that does.
    const std::filesystem::path inner = std::filesystem::weakly_canonical(fs.Resolve(folder), ec);
    if (ec) return false;
    const std::filesystem::path outer = std::filesystem::weakly_canonical(fs.Resolve(parent), ec);
    if (ec) return false;
    auto o = outer.begin(), i = inner.begin();
    // Compared part by part, so "kvt21" is not taken to lie inside "kvt2". The empty part that a
    // trailing separator leaves at the end of outer stops the loop instead of failing the match.
    for (; o != outer.end() && !o->empty(); ++o, ++i) {
      if (i == inner.end() || *i != *o) return false;
    }
    return true;
  } catch (const FileError&) {
    return false;
  }
}

std::string InsideDataFolderWarning(const std::string& folder, const std::string& dataFolder) {
  return folder + " is inside your working folder " + dataFolder +
         ".\nA back up there is lost with your data if that disk fails or the folder is removed."
         "\nChoose a folder on removable media or another disk.\n\nBack up into this folder anyway?";
}

std::string KeepDataBeforeRestore(FileSystem& fs, const std::string& dataFolder) {
  const std::string kept = JobPath(dataFolder, kBeforeRestoreFolder);
  // Errors are not caught here: the caller learns that the copy is not complete and can stop
  // before anything is replaced.
  if (!fs.FolderExists(kept)) fs.MkDir(kept);
  // The patterns ExtendedFiles uses; the essential files and flag.dat fall under "*.dat", so they
  // are covered too.
  for (const char* pattern : {"*.dat", "*.txt", "*.tmp"}) {
    for (const std::string& name : fs.List(JobPath(dataFolder, pattern))) {
      fs.Copy(JobPath(dataFolder, name), JobPath(kept, name));
    }
  }
  return kept;
}

std::string SetWrittenText(const FileSystem& fs, const std::string& setFolder) {
  const std::string students = JobPath(setFolder, "maindata.dat");
  if (!fs.FileExists(students)) return "an unknown date";
  const FileTime t = fs.FileDateTime(students);
  // Hours 0 and 12 both show as 12, and 14:05 becomes "2:05 PM".
  const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d %s", t.month, t.day, t.year, hour, t.minute,
                t.hour < 12 ? "AM" : "PM");
  return text;
}

std::string RestoreQuestion(const std::string& setFolder, const std::string& setWritten,
                            const std::string& dataFolder) {
  return "Restore the back up set in " + setFolder + " (its student file written " + setWritten + ")?\n\n" +
         "It replaces the data in your working folder " + dataFolder +
         " with the set's files for the options ticked.\nYour present data files are kept first in " +
         JobPath(dataFolder, kBeforeRestoreFolder) + ": restoring from there undoes this restore.";
}

BackUpFailure BackUpFailureOf(const FileError& e) {
  // Several error numbers share one answer: a refused link is met like a refused access, and a
  // drive that is not ready like a missing path.
  switch (e.Number()) {
    case ErrDiskFull:
      return BackUpFailure::DiskFull;
    case ErrPathFileAccess:
    case ErrLinkRefused:
      return BackUpFailure::Access;
    case ErrPathNotFound:
    case ErrDiskNotReady:
      return BackUpFailure::PathNotFound;
    default:
      return BackUpFailure::Other;
  }
}

}  // namespace kvt
