/*
 * Checks the whole sentence shown to the user for a FileError, built from the error number, the
 * operation, the file's path and advice that depends on the kind of error. Each case compares the
 * complete text, so a change of wording in the message has to be made here too.
 */
#include <gtest/gtest.h>

#include "core/services/FileErrorMessage.h"
#include "platform/fs/FileError.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

TEST(FileErrorMessage, NamesTheErrorTheOperationTheFileAndWhatToDo) {
  test::TestState t;
  struct Case {
    FileError error;
    std::string message;
  };
  // A bare name such as date.dat is completed with the data folder, while a path with a drive
  // stays as given, and the advice names the folder of that path. Without an operation the text
  // says "with" in place of "while writing". With an empty file name, as for the printer, both the
  // path and the folder advice drop out and a number to call is given instead.
  const std::vector<Case> cases{
      {FileError(ErrPathFileAccess, "date.dat", FileOp::Write),
       "Error 75: Path/File access error while writing c:\\kvt\\kvt21\\date.dat. Please check that c:\\kvt\\kvt21 "
       "is not read-only and that you have the right to change the files in it, then start the program again."},
      {FileError(ErrDiskFull, "c:\\kvt\\kvt21\\maindata.dat", FileOp::Write),
       "Error 61: Disk full while writing c:\\kvt\\kvt21\\maindata.dat. The disk holding c:\\kvt\\kvt21 is full: "
       "please free some space on it, then start the program again."},
      {FileError(ErrPathFileAccess, "d:\\shared\\pubseq.dat", FileOp::Read),
       "Error 75: Path/File access error while reading d:\\shared\\pubseq.dat. Please check that d:\\shared is not "
       "read-only and that you have the right to read the files in it, then start the program again."},
      {FileError(ErrDiskNotReady, "d:\\shared\\x.req", FileOp::Rename),
       "Error 71: Disk not ready while renaming d:\\shared\\x.req. Please check that the drive or network folder "
       "d:\\shared can be reached, then start the program again."},
      {FileError(ErrFileNotFound, "site.dat"),
       "Error 53: File not found with c:\\kvt\\kvt21\\site.dat. Please check that c:\\kvt\\kvt21 and its files are "
       "in place, then start the program again."},
      {FileError(ErrFileAlreadyExists, "site.new", FileOp::Rename),
       "Error 58: File already exists while renaming c:\\kvt\\kvt21\\site.new. Please move "
       "c:\\kvt\\kvt21\\site.new out of the way, then start the program again."},
      {FileError(ErrPrinter, ""),
       "Error 482: Printer error. Please start the program again; if this happens again, call (555) 010-0199."},
  };
  for (const Case& c : cases) EXPECT_EQ(FileErrorMessage(t.s(), c.error), c.message);
}

}  // namespace
}  // namespace kvt
