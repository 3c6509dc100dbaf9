#pragma once
// The last step of every whole-file replace of this folder (ReplaceFile,
// MoveIntoPlace, FileSystem::Copy), for this folder's own use.

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fs/FileSystem.h"

namespace kvt {

// Renames from over target. Where a share refuses to rename over a file,
// the old file steps aside first, so at every moment the old file or the
// new one is under target or under its aside name (SettleAside); a step
// that fails puts the old file back.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& target);

// A cut replace on a share that refuses to rename over a file: its old
// file goes back where the file is missing, and is dropped where the new
// one took its place. True when it went back.
bool SettleAside(FileSystem& files, const std::string& path, const std::filesystem::path& target);

}  // namespace kvt
