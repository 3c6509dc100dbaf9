#pragma once
// A log written line after line through one open handle: a trace of
// hundreds of lines costs one opening, not one a line. Each line is
// appended at the file's end as it comes (nothing is held back), so a
// reader or another writer of the file sees it whole at once, and passes
// a fault point as AppendLine does. On a local disk the handle's O_APPEND
// finds the end; on a share each line asks the server for it first.

#include <string>

#include "platform/fs/FileSystem.h"

namespace kvt {

class OpenLog {
 public:
  OpenLog() = default;
  OpenLog(const OpenLog&) = delete;
  OpenLog& operator=(const OpenLog&) = delete;
  ~OpenLog() { Close(); }

  // The line and CR LF at path's end; the file is opened (created when
  // missing) at the first line and whenever path differs from the last.
  void Append(FileSystem& fs, const std::string& path, const std::string& line);
  // Before anything renames, removes or rewrites the file.
  void Close();

 private:
  int fd_ = -1;
  bool local_ = false;  // the file lies on a local disk (AppendToLocal)
  std::string path_;
};

}  // namespace kvt
