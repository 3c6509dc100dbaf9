#include "maintenance/backup/WizardChoices.h"

#include <system_error>

#include "maintenance/backup/JobPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/text/PlainFileName.h"

namespace kvt {

std::vector<WizardOption> MissingOptions(const FileSystem& fs, const YearNames& years) {
  std::vector<WizardOption> missing;
  if (!fs.FolderExists(years.Notes())) missing.push_back(WizardOption::Notes);
  if (!fs.FolderExists("..\\" + years.lastYear)) missing.push_back(WizardOption::Archive);
  if (!fs.FolderExists("Photos")) missing.push_back(WizardOption::Photos);
  return missing;
}

NewFolderOutcome MakeNewFolder(FileSystem& fs, const std::string& parent, const std::string& name) {
  NewFolderOutcome out;
  if (!IsPlainFileName(name)) {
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
    const bool same = std::filesystem::equivalent(fs.Resolve(a), fs.Resolve(b), ec);
    return !ec && same;
  } catch (const FileError&) {
    return false;
  }
}

BackUpFailure BackUpFailureOf(const FileError& e) {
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
