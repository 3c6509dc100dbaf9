/*
 * Judges a folder in two stages: first by its path text against the data folder's, then by making,
 * renaming, overwriting and deleting a small file in it. A trial step that fails is not reported
 * by itself; a look at the disk follows, and the first check that does not hold names the missing
 * right. The order matters, since each step works on the file the one before it left.
 */
#include "startup/sharingsetup/SharingRights.h"

#include <vector>

#include "platform/fs/FieldInput.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PassOver.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

constexpr const char* kRightsFirstLine = "KVT sharing rights trial";
constexpr const char* kRightsSecondLine = "KVT sharing rights overwritten";

// Stops at three characters so that "C:\" keeps its separator and is still seen as a root, while
// "D:\Share\\" becomes "D:\Share".
std::string RightsFolderWithout(std::string folder) {
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

constexpr PassReason kRightCheckedAfter = "what the step could not do, the check after it finds";

// A missing, unreadable or empty file gives "", which equals neither trial line, so the caller's
// comparison fails as it should.
std::string RightsFirstField(const FileSystem& fs, const std::string& path) {
  try {
    const std::vector<std::string> lines = ReadLines(fs, path);
    if (lines.empty()) return "";
    const std::vector<std::string> fields = SplitFields(lines[0]);
    return fields.empty() ? "" : fields[0];
  } catch (const FileError&) {
    return "";
  }
}

}  // namespace

std::string SharingFolderRefusal(const std::string& dataFolder, const std::string& folder) {
  const std::string f = AsciiLower(RightsFolderWithout(folder));
  const std::string d = AsciiLower(RightsFolderWithout(dataFolder));
  if (f == d) return "Please do not set the sharing path to the same folder as your working directory.";
  if (f.size() <= 3) return "Please do not set the sharing path to the root of a drive.";
  // The separator is part of the comparison: with "c:\kvt" as data folder, "c:\kvt\x" is refused
  // but "c:\kvt2" is not.
  if (f.starts_with(d + "\\") || f.starts_with(d + "/")) {
    return "Please do not set the sharing path to a folder inside your working directory.";
  }
  return "";
}

std::string SharingTrialName(const std::string& dayCode, int draw) {
  // The second remainder brings a negative draw into range: -3 % 20 is -3, plus 20 is 17. A draw
  // of 45 gives 5.
  return dayCode + " " + std::to_string(((draw % 20) + 20) % 20);
}

SharingRight TestSharingRights(FileSystem& fs, const std::string& folder, const std::string& trialName) {
  const std::string base = RightsFolderWithout(folder) + "\\";
  const std::string test = base + "Test";
  const std::string trial = base + trialName;
  // The name "Test" must be free first, because its presence after the rename below is the proof
  // that renaming worked.
  if (fs.FileExists(test)) PassOver(kRightCheckedAfter, [&] { fs.Kill(test); });
  if (fs.FileExists(test)) return SharingRight::Delete;
  PassOver(kRightCheckedAfter, [&] { WriteLines(fs, trial, {kRightsFirstLine}); });
  // A file made but not written is no right to write.
  if (RightsFirstField(fs, trial) != kRightsFirstLine) {
    PassOver(kRightCheckedAfter, [&] { fs.Kill(trial); });
    return SharingRight::Write;
  }
  PassOver(kRightCheckedAfter, [&] { fs.Rename(trial, test); });
  if (!fs.FileExists(test)) {
    PassOver(kRightCheckedAfter, [&] { fs.Kill(trial); });
    return SharingRight::Rename;
  }
  PassOver(kRightCheckedAfter, [&] { WriteLines(fs, test, {kRightsSecondLine}); });
  const bool overwritten = RightsFirstField(fs, test) == kRightsSecondLine;
  // Deleted only after its content was read, and also when overwriting failed, so that the trial
  // tries to leave nothing behind.
  PassOver(kRightCheckedAfter, [&] { fs.Kill(test); });
  if (!overwritten) return SharingRight::Overwrite;
  if (fs.FileExists(test)) return SharingRight::Delete;
  return SharingRight::All;
}

std::string SharingRightMessage(SharingRight right, const std::string& supportPhone) {
  const char* what = nullptr;
  switch (right) {
    case SharingRight::All:
      return "";
    case SharingRight::Delete:
      what = "delete";
      break;
    case SharingRight::Write:
      what = "write";
      break;
    case SharingRight::Rename:
      what = "rename";
      break;
    case SharingRight::Overwrite:
      what = "overwrite";
      break;
  }
  return std::string("You have not been given rights to ") + what + " files in this folder. Please call " +
         supportPhone + " for more info.";
}

}  // namespace kvt
