#include "platform/fs/OpenLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/fs/FaultPoints.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/NativeIo.h"

namespace kvt {

void OpenLog::Append(FileSystem& fs, const std::string& path, const std::string& line) {
  if (fd_ >= 0 && path != path_) Close();
  if (auto ec = fault_points::At(fault_points::Kind::Write)) throw fs.ErrorFor(path, ec, FileOp::Write);
  if (fd_ < 0) {
    const std::filesystem::path native = fs.ForWriting(path);
    const OwnChange change(native);  // created when missing
    fd_ = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) throw fs.ErrorFor(path, native_io::LastError(), FileOp::Write);
    path_ = path;
  }
  const std::string bytes = line + "\r\n";
  std::size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + put, bytes.size() - put);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::error_code ec = native_io::LastError();
      Close();
      throw fs.ErrorFor(path, ec, FileOp::Write);
    }
    put += static_cast<std::size_t>(n);
  }
}

void OpenLog::Close() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  path_.clear();
}

}  // namespace kvt
