/*
 * Judges whether a folder name can serve as the shared folder, first by its text and then by
 * comparing its resolved path with the data folder's. The text tests run first, so a relative or
 * climbing name is never resolved.
 */
#include "core/settings/SharedFolderCheck.h"

#include <cctype>

#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Accepts a drive letter with colon and separator, a "\\server\" start with a backslash after the
// server name, or one leading "/". "\\server" alone fails, and so does "//x".
bool IsFullSharedPath(const std::string& folder) {
  if (folder.size() >= 3 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
      (folder[2] == '\\' || folder[2] == '/')) {
    return true;
  }
  if (folder.size() > 2 && folder[0] == '\\' && folder[1] == '\\') return folder.find('\\', 2) != std::string::npos;
  return folder[0] == '/' && (folder.size() < 2 || folder[1] != '/');
}

// Compares whole path parts, so "s:\kvt\..\x" is caught while "s:\a..b" passes.
bool SharedFolderClimbsUp(const std::string& folder) {
  std::size_t start = 0;
  while (start <= folder.size()) {
    std::size_t end = folder.find_first_of("\\/", start);
    // The last part has no separator after it; taking the text's end sets start past the size and
    // ends the loop.
    if (end == std::string::npos) end = folder.size();
    if (folder.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// Stops at one character, so "/" stays "/", while "s:\kvt\\" becomes "s:\kvt".
std::string SharedFolderWithoutSeparators(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

SharedFolderFault SharedFolderTextFault(const std::string& folder) {
  if (folder.empty()) return SharedFolderFault::Empty;
  if (!IsFullSharedPath(folder)) return SharedFolderFault::NotAbsolute;
  if (SharedFolderClimbsUp(folder)) return SharedFolderFault::ParentStep;
  return SharedFolderFault::None;
}

SharedFolderFault SharedFolderFaultFor(ProgramState& s, const std::string& folder, const std::string& dataFolder) {
  const SharedFolderFault fault = SharedFolderTextFault(folder);
  if (fault != SharedFolderFault::None) return fault;
  try {
    // Both sides are resolved and normalized alike, so a trailing separator or a "." part does not
    // hide that they are the same folder.
    if (s.fs.Resolve(SharedFolderWithoutSeparators(folder)).lexically_normal() ==
        s.fs.Resolve(SharedFolderWithoutSeparators(dataFolder)).lexically_normal()) {
      return SharedFolderFault::DataFolder;
    }
  } catch (const FileError&) {
    // A drive the table does not know is no data folder; writing there fails on its own.
  }
  return SharedFolderFault::None;
}

std::string SharedFolderFaultText(SharedFolderFault fault) {
  switch (fault) {
    case SharedFolderFault::Empty: return "is empty";
    case SharedFolderFault::NotAbsolute: return "is not a full path (such as s:\\kvt or \\\\server\\kvt)";
    case SharedFolderFault::ParentStep: return "holds \"..\"";
    case SharedFolderFault::DataFolder: return "is this data folder itself";
    case SharedFolderFault::None: break;
  }
  return "";
}

}  // namespace kvt
