#pragma once
// One error type for every file operation, carrying the error number the
// callers test (53, 58, 61, 63, 68, 71, 75, 76, 482) and its text.

#include <stdexcept>
#include <string>
#include <system_error>

namespace kvt {

enum FileErrorNumber : int {
  ErrFileNotFound = 53,
  ErrFileAlreadyExists = 58,
  ErrDiskFull = 61,
  ErrBadRecordNumber = 63,
  ErrDeviceUnavailable = 68,
  ErrDiskNotReady = 71,
  ErrPathFileAccess = 75,
  ErrPathNotFound = 76,
  ErrPrinter = 482,
  // A symbolic link where the program reads or writes (its own number: the
  // user must hear that it is a link, not a matter of rights).
  ErrLinkRefused = 1000,
  // A FIFO, device or folder where a file from outside was to be read.
  ErrNotPlainFile = 1001,
  // A file from outside larger than any its kind can be.
  ErrFileTooLarge = 1002,
};

// The message text the user sees for an error number ("File not found", ...).
std::string FileErrorText(int number);

// What the program was doing with the file, for the user's message.
enum class FileOp { Unknown, Open, Read, Write, Rename, Copy, Delete };
// "reading", "writing", ...; "" for Unknown.
std::string FileOpText(FileOp op);

// The error number for a system error. A missing entry gives 53; telling
// 53 from 76 and 71 needs the path, which FileSystem::ErrorFor knows.
int FileErrorNumberFor(const std::error_code& ec);

// what() is the user's text for the number; Path() says which file and
// Operation() what was being done with it.
class FileError : public std::runtime_error {
 public:
  FileError(int number, const std::string& path, FileOp op = FileOp::Unknown);
  int Number() const { return number_; }
  const std::string& Path() const { return path_; }
  FileOp Operation() const { return op_; }

 private:
  int number_;
  std::string path_;
  FileOp op_;
};

}  // namespace kvt
