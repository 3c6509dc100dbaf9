#pragma once
// The rights test of a folder (TestFolderPrivileges): may this station
// write, rename, overwrite and delete there? The outcome goes to the
// start-up trace; nothing here stops the start-up.

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

// The file operations the test makes, so a folder that refuses them can
// be shown without a real one. Each throws FileError when refused.
struct FolderRightsOps {
  std::function<bool(const std::string& path)> exists;
  std::function<void(const std::string& path, const std::string& text)> write;
  std::function<void(const std::string& from, const std::string& to)> rename;
  std::function<std::string(const std::string& path)> firstField;
  std::function<void(const std::string& path)> remove;
};

// The operations on the program's own file system.
FolderRightsOps FileSystemRightsOps(ProgramState& s);

// Tests the folder in SharedPath while tracing is on; SharingPath is left
// as it was found. A missing folder is said once in a box and in the
// trace, and the main window's VersionIdent reads "Unable to Network".
void TestFolderPrivileges(ProgramState& s);
void TestFolderPrivileges(ProgramState& s, const FolderRightsOps& ops);

}  // namespace kvt
