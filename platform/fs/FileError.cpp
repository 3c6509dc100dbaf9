/*
 * Maps system errors to the program's own error numbers, and those numbers and operations to text
 * for the user. Several errno values share one number, so the original cause cannot be told from
 * it afterwards. FileError looks its text up once, when it is made, and carries number, path and
 * operation beside it.
 */
#include "platform/fs/FileError.h"

#include <cerrno>

namespace kvt {

std::string FileErrorText(int number) {
  switch (number) {
    case ErrFileNotFound: return "File not found";
    case ErrFileAlreadyExists: return "File already exists";
    case ErrDiskFull: return "Disk full";
    case ErrBadRecordNumber: return "Bad record number";
    case ErrDeviceUnavailable: return "Device unavailable";
    case ErrDiskNotReady: return "Disk not ready";
    case ErrPathFileAccess: return "Path/File access error";
    case ErrPathNotFound: return "Path not found";
    case ErrPrinter: return "Printer error";
    case ErrLinkRefused: return "The name is a link to another place";
    case ErrNotPlainFile: return "The name is not a plain file";
    case ErrFileTooLarge: return "The file is larger than any of its kind can be";
    // Numbers without a text of their own get this one, so the result is never empty.
    default: return "Application-defined or object-defined error";
  }
}

int FileErrorNumberFor(const std::error_code& ec) {
  // An errno value has its meaning only in these two categories; the same value in another
  // category would name some other error.
  if (ec.category() != std::generic_category() && ec.category() != std::system_category()) {
    return ErrPathFileAccess;
  }
  switch (ec.value()) {
    case ENOENT: return ErrFileNotFound;
    case ENOTDIR: return ErrPathNotFound;
    case EEXIST: return ErrFileAlreadyExists;
    case ELOOP: return ErrLinkRefused;  // O_NOFOLLOW met a link
    case ENOSPC:
    case EDQUOT:
    // A quota used up or a file grown past the allowed size is reported like a full disk.
    case EFBIG: return ErrDiskFull;
    // The share or medium went away under us: the classic "not ready".
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET:
    case ENOLINK: return ErrDiskNotReady;
    // Refused rights (EACCES, EPERM) and a busy file (EBUSY) end here. So does 0, so a code must
    // be known to be an error before it is passed in.
    default: return ErrPathFileAccess;
  }
}

std::string FileOpText(FileOp op) {
  switch (op) {
    case FileOp::Unknown: return "";
    case FileOp::Open: return "opening";
    case FileOp::Read: return "reading";
    case FileOp::Write: return "writing";
    case FileOp::Rename: return "renaming";
    case FileOp::Copy: return "copying";
    case FileOp::Delete: return "deleting";
  }
  // Reached only by a value outside the enumerators. Leaving default out of the switch lets a
  // compiler warn when a new FileOp has no text.
  return "";
}

FileError::FileError(int number, const std::string& path, FileOp op)
    : std::runtime_error(FileErrorText(number)), number_(number), path_(path), op_(op) {}

}  // namespace kvt
