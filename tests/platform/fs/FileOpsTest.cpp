#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>

#include "FsTestSupport.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"

namespace kvt::fs_test {
namespace {

using FileOpsTest = FsTest;

// A plain POSIX rename silently replaces an existing file, or an empty folder when a folder is
// moved onto it, so these refusals need a check of their own. The cases share one set of files,
// and a.txt is the source of several, so a rename that wrongly succeeded would upset the cases
// after it.
TEST_F(FileOpsTest, RenameFailures) {
  WriteNative(home / "a.txt", "a");
  WriteNative(home / "B.TXT", "b");
  stdfs::create_directories(home / "one");
  stdfs::create_directories(home / "two");
  const struct {
    const char* from;
    const char* to;
    int error;
  } cases[] = {
      {"c:\\gone.txt", "c:\\new.txt", ErrFileNotFound},
      {"c:\\nowhere\\gone.txt", "c:\\new.txt", ErrPathNotFound},
      {"c:\\a.txt", "c:\\B.TXT", ErrFileAlreadyExists},
      {"c:\\a.txt", "c:\\b.txt", ErrFileAlreadyExists},  // exists under another case
      {"c:\\one", "c:\\TWO", ErrFileAlreadyExists},     // an empty folder is not overwritten
      {"c:\\a.txt", "c:\\one", ErrFileAlreadyExists},
      {"c:\\a.txt", "c:\\nowhere\\a.txt", ErrPathNotFound},
      {"q:\\a.txt", "c:\\x.txt", ErrDeviceUnavailable},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorNumberOf([&] { files.Rename(c.from, c.to); }), c.error) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(ReadNative(home / "a.txt"), "a");
  EXPECT_EQ(ReadNative(home / "B.TXT"), "b");
  EXPECT_TRUE(stdfs::is_directory(home / "one"));
}

TEST_F(FileOpsTest, RenameMovesFilesAndFolders) {
  WriteNative(home / "kvt21" / "site.dat", "s");
  files.Rename("c:\\KVT21", "c:\\kvt21.old");
  EXPECT_TRUE(files.FileExists("c:\\kvt21.old\\site.dat"));
  EXPECT_FALSE(files.FolderExists("c:\\kvt21"));
  files.Rename("c:\\kvt21.old\\SITE.DAT", "d:\\site.bak");
  EXPECT_EQ(ReadNative(dDrive / "site.bak"), "s");
}

// The new name finds the very file being renamed, so the rule against existing targets must not
// apply to it. Renaming to the identical name succeeds and changes nothing.
TEST_F(FileOpsTest, RenameMayChangeOnlyTheLetterCase) {
  WriteNative(home / "site.dat", "s");
  files.Rename("c:\\site.dat", "c:\\SITE.DAT");
  EXPECT_EQ(files.List("c:\\*.*"), std::vector<std::string>{"SITE.DAT"});
  files.Rename("c:\\SITE.DAT", "c:\\SITE.DAT");
  EXPECT_EQ(ReadNative(home / "SITE.DAT"), "s");
}

TEST_F(FileOpsTest, CopyOverwritesAndKeepsTheModificationTime) {
  WriteNative(home / "src.dat", "new contents");
  WriteNative(dDrive / "dst.dat", "old");
  // Fifty hours back, so a target stamped with the time of the copy cannot match by chance.
  const auto stamp = stdfs::file_time_type::clock::now() - std::chrono::hours(50);
  stdfs::last_write_time(home / "src.dat", stamp);
  files.Copy("c:\\SRC.DAT", "d:\\DST.dat");
  EXPECT_EQ(ReadNative(dDrive / "dst.dat"), "new contents");
  // The target was asked for as DST.dat but keeps its spelling on disk, and neither a second file
  // nor a work file is left beside it.
  EXPECT_EQ(files.List("d:\\*.*"), std::vector<std::string>{"dst.dat"});
  EXPECT_EQ(stdfs::last_write_time(dDrive / "dst.dat"), stamp);
}

// A program copied keeps its run bit; a copy never writes through a handle
// open on the old target, which keeps reading the old file.
TEST_F(FileOpsTest, CopyKeepsThePermissionsAndReplacesTheFileWhole) {
  WriteNative(home / "KVT", "program");
  stdfs::permissions(home / "KVT", stdfs::perms::owner_all);
  WriteNative(home / "site.dat", "old");
  // Opened before the copies but first read after them: had the copy written into the existing
  // file, getline would see "program" instead of "old".
  std::ifstream open(home / "site.dat", std::ios::binary);
  files.Copy("c:\\KVT", "c:\\KVT.copy");
  files.Copy("c:\\KVT.copy", "c:\\site.dat");
  EXPECT_EQ(stdfs::status(home / "KVT.copy").permissions(), stdfs::perms::owner_all);
  EXPECT_EQ(ReadNative(home / "site.dat"), "program");
  std::string seen;
  std::getline(open, seen);
  EXPECT_EQ(seen, "old");
}

// A missing source and a missing target folder get different numbers, while a folder on either
// side counts as an access error.
TEST_F(FileOpsTest, CopyFailures) {
  WriteNative(home / "src.dat", "keep me");
  stdfs::create_directories(home / "folder");
  EXPECT_EQ(ErrorNumberOf([&] { files.Copy("c:\\gone.dat", "c:\\x.dat"); }), ErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { files.Copy("c:\\src.dat", "c:\\nowhere\\x.dat"); }), ErrPathNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { files.Copy("c:\\src.dat", "c:\\folder"); }), ErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { files.Copy("c:\\folder", "c:\\x.dat"); }), ErrPathFileAccess);
  // Onto itself (under another case) would truncate it.
  EXPECT_EQ(ErrorNumberOf([&] { files.Copy("c:\\src.dat", "c:\\SRC.DAT"); }), ErrPathFileAccess);
  EXPECT_EQ(ReadNative(home / "src.dat"), "keep me");
}

TEST_F(FileOpsTest, KillOneFile) {
  WriteNative(home / "Old.Req", "x");
  stdfs::create_directories(home / "folder");
  files.Kill("c:\\old.req");
  EXPECT_FALSE(stdfs::exists(home / "Old.Req"));
  EXPECT_EQ(ErrorNumberOf([&] { files.Kill("c:\\old.req"); }), ErrFileNotFound);
  // A folder is reported as a missing file, not as an access error, and stays in place.
  EXPECT_EQ(ErrorNumberOf([&] { files.Kill("c:\\folder"); }), ErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { files.Kill("c:\\nowhere\\x"); }), ErrPathNotFound);
  EXPECT_TRUE(stdfs::is_directory(home / "folder"));
}

TEST_F(FileOpsTest, MakeAndRemoveFolders) {
  files.MkDir("c:\\Kvt");
  EXPECT_TRUE(stdfs::is_directory(home / "Kvt"));
  EXPECT_EQ(ErrorNumberOf([&] { files.MkDir("c:\\KVT"); }), ErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { files.MkDir("c:\\nowhere\\x"); }), ErrPathNotFound);
  WriteNative(home / "Kvt" / "site.dat", "x");
  // The folder still holds site.dat, so removal is refused; it succeeds further down only once
  // Kill has emptied it.
  EXPECT_EQ(ErrorNumberOf([&] { files.RmDir("c:\\kvt"); }), ErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { files.RmDir("c:\\kvt\\site.dat"); }), ErrPathFileAccess);
  EXPECT_TRUE(stdfs::exists(home / "Kvt" / "site.dat"));
  EXPECT_EQ(ErrorNumberOf([&] { files.RmDir("c:\\gone"); }), ErrPathNotFound);
  files.Kill("c:\\kvt\\site.dat");
  files.RmDir("c:\\KVT");
  EXPECT_FALSE(stdfs::exists(home / "Kvt"));
}

TEST_F(FileOpsTest, LengthAndDateTime) {
  WriteNative(home / "Log.txt", std::string(1234, 'x'));
  EXPECT_EQ(files.FileLen("c:\\log.TXT"), 1234u);
  stdfs::create_directories(home / "folder");
  EXPECT_EQ(ErrorNumberOf([&] { files.FileLen("c:\\gone.txt"); }), ErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { files.FileLen("c:\\folder"); }), ErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { files.FileDateTime("c:\\gone.txt"); }), ErrFileNotFound);

  std::tm local{};
  local.tm_year = 2021 - 1900;
  local.tm_mon = 8 - 1;
  local.tm_mday = 9;
  local.tm_hour = 14;
  local.tm_min = 5;
  local.tm_sec = 7;
  // Lets mktime work out daylight saving, so the expected fields hold in whatever time zone the
  // test runs. tm counts years from 1900 and months from 0, whereas FileTime holds them as
  // written: tm_mon 7 comes back as 8.
  local.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
  stdfs::last_write_time(home / "Log.txt", std::chrono::file_clock::from_sys(when));
  EXPECT_EQ(files.FileDateTime("c:\\LOG.txt"), (FileTime{2021, 8, 9, 14, 5, 7}));
}

// Where a call takes two paths, the error names the one at fault: the missing source for the
// rename, the folder used as target for the copy. Appending and replacing both count as
// FileOp::Write.
TEST_F(FileOpsTest, AnErrorSaysWhatWasBeingDoneWithWhichFile) {
  WriteNative(home / "a.txt", "a");
  stdfs::create_directories(home / "folder");
  const struct {
    const char* what;
    std::function<void()> call;
    FileOp op;
    const char* path;
  } cases[] = {
      {"read", [&] { ReadAll(files, "c:\\gone.txt"); }, FileOp::Read, "c:\\gone.txt"},
      {"write", [&] { WriteLines(files, "c:\\folder", {"x"}); }, FileOp::Write, "c:\\folder"},
      {"append", [&] { AppendLine(files, "c:\\nowhere\\log.txt", "x"); }, FileOp::Write, "c:\\nowhere\\log.txt"},
      {"replace", [&] { ReplaceFile(files, "c:\\folder", "x"); }, FileOp::Write, "c:\\folder"},
      {"rename", [&] { files.Rename("c:\\gone.txt", "c:\\b.txt"); }, FileOp::Rename, "c:\\gone.txt"},
      {"copy", [&] { files.Copy("c:\\a.txt", "c:\\folder"); }, FileOp::Copy, "c:\\folder"},
      {"delete", [&] { files.Kill("c:\\gone.txt"); }, FileOp::Delete, "c:\\gone.txt"},
      {"open", [&] { RecordFile(files, "c:\\folder", 4); }, FileOp::Open, "c:\\folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Operation(), c.op);
      EXPECT_EQ(e.Path(), c.path);
    }
  }
  EXPECT_EQ(FileOpText(FileOp::Write), "writing");
  EXPECT_EQ(FileOpText(FileOp::Unknown), "");
}

TEST(FileErrorText, ClassicTexts) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {53, "File not found"},   {58, "File already exists"},    {68, "Device unavailable"},
      {71, "Disk not ready"},   {75, "Path/File access error"}, {76, "Path not found"},
      {482, "Printer error"},   {61, "Disk full"},              {63, "Bad record number"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileErrorText(c.number), c.text);
    // The message is the bare text without the path, which callers get from Path().
    EXPECT_STREQ(FileError(c.number, "x").what(), c.text);
  }
  EXPECT_EQ(FileError(53, "c:\\x").Path(), "c:\\x");
}

// Several system errors share a number: EACCES, EPERM, EROFS and EISDIR all become 75. ENOENT
// becomes 53 and ENOTDIR 76, although the system also answers ENOENT when a folder on the way is
// missing.
TEST(FileErrorNumberFor, SystemErrors) {
  const struct {
    int error;
    int number;
  } cases[] = {
      {ENOENT, 53}, {EEXIST, 58}, {ENOTDIR, 76}, {EACCES, 75}, {EPERM, 75}, {EROFS, 75},
      {EISDIR, 75}, {ENOSPC, 61}, {EIO, 71},     {ESTALE, 71}, {ENXIO, 71},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileErrorNumberFor({c.error, std::generic_category()}), c.number) << c.error;
  }
}

}  // namespace
}  // namespace kvt::fs_test
