/*
 * Composes one message from a FileError: number and text, operation and path, the outcome
 * sentence, then advice chosen by the error number. The two public functions differ only in the
 * outcome and retry words they give MessageOf, which completes the path, derives its folder and
 * leaves the advice to WhatToDo.
 */
#include "core/services/FileErrorMessage.h"

#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

bool HasFolder(const std::string& path) {
  return path.find_first_of("\\/:") != std::string::npos;
}

// "c:\kvt\date.dat" gives "c:\kvt"; a path with no slash comes back whole.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(0, slash);
}

// retry: what the user does again once the file is mended.
std::string WhatToDo(ProgramState& s, const FileError& e, const std::string& path, const std::string& folder,
                     const std::string& retry) {
  // retry has to be a bare verb phrase such as "print it", as it follows both "then" and "Please".
  // This tail brings the full stop, so the texts before it have none.
  const std::string again = ", then " + retry + " again.";
  switch (e.Number()) {
    case ErrFileAlreadyExists: return "Please move " + path + " out of the way" + again;
    case ErrDiskFull: return "The disk holding " + folder + " is full: please free some space on it" + again;
    case ErrPathFileAccess:
      // Only a failed read or open asks for the right to read; the other operations ask for the
      // right to change.
      return "Please check that " + folder + " is not read-only and that you have the right to " +
             (e.Operation() == FileOp::Read || e.Operation() == FileOp::Open ? "read" : "change") +
             " the files in it" + again;
    case ErrFileNotFound:
    case ErrPathNotFound: return "Please check that " + folder + " and its files are in place" + again;
    case ErrLinkRefused:
      return "KVT reads and writes only the files and folders themselves, never through a link: please put the " +
             std::string("file or folder itself in the place of the link ") + path + again;
    case ErrDiskNotReady:
    case ErrDeviceUnavailable:
      return "Please check that the drive or network folder " + folder + " can be reached" + again;
    default: return "Please " + retry + " again; if this happens again, call " + s.install.supportPhone + ".";
  }
}

std::string MessageOf(ProgramState& s, const FileError& e, const std::string& outcome, const std::string& retry) {
  // A bare "date.dat" gets the current folder in front. An empty path stays empty: the message
  // then names no file, and the advice speaks of the current folder.
  const std::string path = e.Path().empty() || HasFolder(e.Path()) ? e.Path() : s.fs.CurDir() + "\\" + e.Path();
  const std::string doing = FileOpText(e.Operation());
  std::string text = "Error " + std::to_string(e.Number()) + ": " + e.what();
  if (!path.empty()) text += (doing.empty() ? " with " : " while " + doing + " ") + path;
  // Nothing is put between outcome and advice, so a non-empty outcome must end in a space.
  return text + ". " + outcome + WhatToDo(s, e, path, path.empty() ? s.fs.CurDir() : FolderOf(path), retry);
}

}  // namespace

std::string FileErrorMessage(ProgramState& s, const FileError& e) {
  return MessageOf(s, e, "", "start the program");
}

std::string PrintFileErrorMessage(ProgramState& s, const FileError& e) {
  return MessageOf(s, e, "Nothing of this printout was printed. ", "print it");
}

}  // namespace kvt
