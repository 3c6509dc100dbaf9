#include "platform/fs/OwnerWrite.h"

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/FileError.h"

namespace kvt {
namespace {

// The native path, or nothing where the name is (or passes through) a link.
std::optional<std::filesystem::path> Native(const FileSystem& fs, const std::string& path) {
  try {
    return fs.Resolve(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

bool RegularAndReadOnly(const std::optional<std::filesystem::path>& file) {
  struct stat st {};
  if (!file || ::lstat(file->c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

}  // namespace

std::vector<std::string> ReadOnlyFiles(const FileSystem& fs, const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& name : fs.List(folder + "*")) {
    if (RegularAndReadOnly(Native(fs, folder + name))) out.push_back(name);
  }
  return out;
}

bool LetOwnerWrite(const FileSystem& fs, const std::string& path) {
  // The checks and the change on one open handle: the name cannot be
  // swapped for a link in between.
  const std::optional<std::filesystem::path> native = Native(fs, path);
  if (!native) return false;
  const int fd = ::open(native->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool mine = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
  const bool changed = mine && ::fchmod(fd, (st.st_mode & 07777) | S_IWUSR) == 0;
  ::close(fd);
  return changed;
}

}  // namespace kvt
