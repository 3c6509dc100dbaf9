/*
 * Checks how a FileSystem turns DOS-style names into native paths. Its state is a table from drive
 * letters to native folders, a current drive, and a current folder for each drive; ChDir and
 * ChDrive change that state, while Resolve, CurDir and CurrentNative are compared against it. In
 * the fixture c: stands for home and d: for dDrive. Failing calls go through ErrorNumberOf, so
 * that the error number is tested and not just the throw. The last test needs no file system, as
 * LastPathComponent works on a string.
 */
#include <unistd.h>

#include "FsTestSupport.h"

namespace kvt::fs_test {
namespace {

using PathsTest = FsTest;

TEST_F(PathsTest, DriveLettersMapThroughTheTable) {
  EXPECT_EQ(files.Resolve("c:\\kvt\\kvt21\\site.dat"), home / "kvt" / "kvt21" / "site.dat");
  EXPECT_EQ(files.Resolve("C:/kvt/kvt21"), home / "kvt" / "kvt21");
  // The closing backslash must be gone from the result: stdfs::path holds "backup/" and "backup"
  // to be different paths.
  EXPECT_EQ(files.Resolve("d:\\backup\\"), dDrive / "backup");
  EXPECT_EQ(files.Resolve("c:\\"), home);
  EXPECT_EQ(files.Resolve("\\kvt"), home / "kvt");  // root of the current drive
}

TEST_F(PathsTest, RelativePathsFollowTheCurrentFolder) {
  // ChDir refuses a folder that is not there, so both must exist before the moves below.
  stdfs::create_directories(home / "kvt" / "kvt21");
  stdfs::create_directories(home / "kvt" / "kvt20");
  files.ChDir("c:\\kvt\\kvt21");
  EXPECT_EQ(files.CurDir(), "c:\\kvt\\kvt21");
  EXPECT_EQ(files.CurrentNative(), home / "kvt" / "kvt21");
  EXPECT_EQ(files.Resolve("site.dat"), home / "kvt" / "kvt21" / "site.dat");
  EXPECT_EQ(files.Resolve("..\\kvt20\\site.dat"), home / "kvt" / "kvt20" / "site.dat");
  // No folder a exists here, yet a and the ".." after it must cancel out.
  EXPECT_EQ(files.Resolve(".\\a\\..\\b"), home / "kvt" / "kvt21" / "b");
  // ".." stops at the root of the drive, never reaching outside it.
  EXPECT_EQ(files.Resolve("..\\..\\..\\..\\x"), home / "x");
  EXPECT_EQ(files.Resolve("c:\\..\\x"), home / "x");
  files.ChDir("..");
  EXPECT_EQ(files.CurDir(), "c:\\kvt");
}

TEST_F(PathsTest, EachDriveKeepsItsOwnCurrentFolder) {
  stdfs::create_directories(dDrive / "sub");
  stdfs::create_directories(home / "kvt");
  files.ChDir("c:\\kvt");
  files.ChDir("d:\\sub");  // sets d's folder, stays on c:
  EXPECT_EQ(files.CurrentDrive(), 'c');
  EXPECT_EQ(files.CurDir(), "c:\\kvt");
  EXPECT_EQ(files.CurDir('d'), "d:\\sub");
  // Without a backslash after the colon the name starts from d's own folder, not from its root and
  // not from the current drive's folder.
  EXPECT_EQ(files.Resolve("d:y.txt"), dDrive / "sub" / "y.txt");
  EXPECT_EQ(files.Resolve("y.txt"), home / "kvt" / "y.txt");
  // Only the letter counts: the rest of the argument names no existing folder, and d: keeps the
  // folder set above.
  files.ChDrive("D:\\anything");
  EXPECT_EQ(files.CurDir(), "d:\\sub");
  EXPECT_EQ(files.Resolve("y.txt"), dDrive / "sub" / "y.txt");
  EXPECT_EQ(files.Resolve("c:y.txt"), home / "kvt" / "y.txt");
}

TEST_F(PathsTest, CurrentFolderIsPerObjectNotPerProcess) {
  const stdfs::path processFolder = stdfs::current_path();
  stdfs::create_directories(home / "one");
  stdfs::create_directories(home / "two");
  // Both objects map c: to the same home, so a folder shared between them would show up as c:\two
  // in the first.
  FileSystem other({{'c', home}});
  files.ChDir("c:\\one");
  other.ChDir("c:\\two");
  EXPECT_EQ(files.CurDir(), "c:\\one");
  EXPECT_EQ(other.CurDir(), "c:\\two");
  // A ChDir built on the process's own working directory would fail here.
  EXPECT_EQ(stdfs::current_path(), processFolder);
}

TEST_F(PathsTest, UnknownDriveIsDeviceUnavailable) {
  EXPECT_EQ(ErrorNumberOf([&] { files.Resolve("q:\\x"); }), ErrDeviceUnavailable);
  EXPECT_EQ(ErrorNumberOf([&] { files.ChDrive('q'); }), ErrDeviceUnavailable);
  EXPECT_EQ(ErrorNumberOf([&] { files.ChDir("q:\\"); }), ErrDeviceUnavailable);
  EXPECT_EQ(ErrorNumberOf([&] { files.List("q:\\*.*"); }), ErrDeviceUnavailable);
  // A share name has no drive letter to look up, and ends in the same error as an unknown drive.
  EXPECT_EQ(ErrorNumberOf([&] { files.Resolve("\\\\server\\share\\x"); }), ErrDeviceUnavailable);
  // The two existence questions answer false for an unknown drive, where the calls above raise an
  // error.
  EXPECT_FALSE(files.FileExists("q:\\x"));
  EXPECT_FALSE(files.FolderExists("q:\\"));
  EXPECT_EQ(files.CurrentDrive(), 'c');
}

TEST_F(PathsTest, MissingFolderAndMissingDiskAreToldApart) {
  EXPECT_EQ(ErrorNumberOf([&] { files.ChDir("c:\\nowhere"); }), ErrPathNotFound);
  // e: is in the table but its folder is not there: no disk in the drive.
  EXPECT_EQ(ErrorNumberOf([&] { files.ChDir("e:\\"); }), ErrDiskNotReady);
  EXPECT_EQ(ErrorNumberOf([&] { files.FileLen("e:\\x.dat"); }), ErrDiskNotReady);
  EXPECT_EQ(ErrorNumberOf([&] { files.List("e:\\*.*"); }), ErrDiskNotReady);
  // Neither failed ChDir has moved the current folder.
  EXPECT_EQ(files.CurDir(), "c:\\");
}

TEST_F(PathsTest, NativeAbsolutePathsAreTakenAsTheyAre) {
  const stdfs::path outside = root / "outside";
  stdfs::create_directories(outside);
  stdfs::create_directories(home / "kvt");
  EXPECT_EQ(files.Resolve(outside.string() + "/x.txt"), outside / "x.txt");
  // A native folder lying under a drive's folder is reported back in drive form; one outside the
  // table, as below, keeps its native form.
  files.ChDir((home / "kvt").string());
  EXPECT_EQ(files.CurDir(), "c:\\kvt");
  files.ChDir(outside.string());
  EXPECT_EQ(files.CurDir(), outside.string());
  EXPECT_EQ(files.Resolve("x.txt"), outside / "x.txt");
  // Backslashes and ".." work from a native current folder too: up from outside to root, then down
  // into outside again.
  EXPECT_EQ(files.Resolve("..\\outside\\y"), outside / "y");
}

TEST_F(PathsTest, NulByteInANameIsRefused) {
  // The length is given because a plain literal would end at the NUL and leave just "a".
  const std::string name("a\0b", 3);
  EXPECT_EQ(ErrorNumberOf([&] { files.Resolve(name); }), ErrPathFileAccess);
  EXPECT_FALSE(files.FileExists(name));
}

TEST_F(PathsTest, EmptyTableLeavesOnlyNativePaths) {
  FileSystem bare({});
  EXPECT_EQ(bare.Resolve((home / "x").string()), home / "x");
  // A relative name needs a current drive, and an empty table has none to offer.
  EXPECT_EQ(ErrorNumberOf([&] { bare.Resolve("x"); }), ErrDeviceUnavailable);
  EXPECT_EQ(ErrorNumberOf([&] { bare.Resolve("c:\\x"); }), ErrDeviceUnavailable);
}

TEST_F(PathsTest, DriveLettersAreTakenWithoutRegardToCase) {
  FileSystem upper({{'D', dDrive}});
  EXPECT_EQ(upper.CurrentDrive(), 'd');  // no c: in the table: the first drive
  EXPECT_EQ(upper.Resolve("d:\\x"), dDrive / "x");
  EXPECT_EQ(upper.Resolve("x"), dDrive / "x");
}

// The last name follows the last slash, backslash or drive colon, with a closing separator passed
// over first: "c:kvt21" gives "kvt21". A bare drive or root has no name and gives "".
TEST(LastPathComponent, Table) {
  const struct {
    const char* path;
    const char* last;
  } cases[] = {
      {"c:\\kvt2021\\kvt21\\", "kvt21"}, {"c:\\kvt2021\\kvt21", "kvt21"}, {"kvt21", "kvt21"},
      {"c:kvt21", "kvt21"},              {"c:\\", ""},                     {"c:", ""},
      {"/tmp/x/", "x"},                  {"a/b\\c", "c"},                  {"..\\kvt20", "kvt20"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LastPathComponent(c.path), c.last) << c.path;
}

}  // namespace
}  // namespace kvt::fs_test
