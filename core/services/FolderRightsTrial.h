#pragma once
// The traced rights trial of one folder: may this station write, rename,
// overwrite and delete there? The start-up's privileges test and the
// repair panel's Test Folder Rights both run it; each line goes to the
// start-up trace while tracing is on.

#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

// The file operations the trial makes, so a folder that refuses them can
// be shown without a real one. Each throws FileError when refused.
struct FolderRightsOps {
  std::function<bool(const std::string& path)> exists;
  std::function<void(const std::string& path, const std::string& text)> write;
  std::function<void(const std::string& path, const std::string& to)> rename;
  std::function<std::string(const std::string& path)> firstField;
  std::function<void(const std::string& path)> remove;
};

// The operations on the program's own file system.
FolderRightsOps FileSystemRightsOps(ProgramState& s);

// The first right the folder refused. A Test file another station left
// that cannot be removed is a refused delete, and nothing more is tried.
enum class RightRefused { None, Write, Rename, Overwrite, Delete };

// folder ends in "\". Every step is tried and traced; the scratch file of
// a refused rename is not left behind.
RightRefused TryFolderRights(ProgramState& s, const FolderRightsOps& ops, const std::string& folder);

}  // namespace kvt
