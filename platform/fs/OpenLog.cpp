/*
 * Appends lines through a handle kept between calls; a failed append drops it, so the next line
 * opens the file anew.
 */
#include "platform/fs/OpenLog.h"

#include <unistd.h>

#include <utility>

#include "platform/fs/FaultPoints.h"
#include "platform/fs/FolderListings.h"
#include "platform/fs/NativeIo.h"

namespace kvt {

void OpenLog::Append(FileSystem& fs, const std::string& path, const std::string& line) {
  // Compares the caller's text, so another spelling of the same file also reopens it.
  if (fd_ >= 0 && path != path_) Close();
  if (auto ec = fault_points::At(fault_points::Kind::Write)) throw fs.ErrorFor(path, ec, FileOp::Write);
  if (fd_ < 0) {
    const std::filesystem::path native = fs.ForWriting(path);
    const OwnChange change(native);  // created when missing
    fd_ = native_io::OpenToAppend(native, &local_);
    if (fd_ < 0) throw fs.ErrorFor(path, native_io::LastError(), FileOp::Write);
    path_ = path;
  }
  const std::string bytes = line + "\r\n";
  if (auto ec = local_ ? native_io::AppendToLocal(fd_, bytes) : native_io::AppendAtEnd(fd_, bytes)) {
    Close();
    throw fs.ErrorFor(path, ec, FileOp::Write);
  }
}

void OpenLog::Close() {
  // fd_ is -1 before the close, so a second Close, as from the destructor, closes nothing.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  path_.clear();
}

}  // namespace kvt
