#include "core/services/NativeFolder.h"

#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"

namespace kvt {

std::string NativeFolderOf(const FileSystem& fs, const std::string& programPath) {
  if (programPath.empty() || programPath.front() == '/') return "";
  try {
    return fs.Resolve(programPath).parent_path().lexically_normal().string();
  } catch (const FileError&) {
    return "";  // only a hint: the message still names the file as the program knows it
  }
}

std::string FolderOnThisComputer(const FileSystem& fs, const std::string& programPath) {
  const std::string folder = NativeFolderOf(fs, programPath);
  return folder.empty() ? "" : "\r\n(on this computer in the folder " + folder + ")";
}

}  // namespace kvt
