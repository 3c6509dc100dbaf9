// Drive, folder and file lists over the program's file system.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "tests/platform/ui/HeadlessFixture.h"
#include "tests/support/TempFolder.h"

namespace kvt::ui::test {
namespace {

namespace fs = std::filesystem;

// Points the drive, folder and file list controls at a FileSystem that maps drive letters to
// folders in a temporary tree, then walks that tree through program paths such as c:\kvt. SetUp
// builds the tree and the mapping for each test, and TearDown deletes it. A control needs
// SetFileSystem before its path or drive is set. Changes are counted or logged to show that naming
// the same place again, or a place that doesn't exist, raises no event.
class FileLists : public HeadlessTest {
 protected:
  void SetUp() override {
    root = kvt::test::MakeTempFolder("kvt-ui-filelists");
    fs::create_directories(root / "kvt" / "kvt21");
    fs::create_directories(root / "kvt" / "Archive");
    // The names differ in case and are not created in order, so the lists must sort without regard
    // to case: A.CSV before b.csv.
    for (auto name : {"b.csv", "A.CSV", "notes.txt", "x.dat"}) std::ofstream(root / "kvt" / name) << "x";
    fs::create_directories(root / "other");
    // Drive h lies inside the tree of drive c, which gives two drives from one temporary folder.
    files = std::make_unique<FileSystem>(std::map<char, fs::path>{{'c', root}, {'h', root / "other"}});
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
  std::unique_ptr<FileSystem> files;
  // Declared after the file system and so destroyed before it, since the controls on the form are
  // handed that object.
  TestForm form{host, "frmPick"};
};

TEST_F(FileLists, FoldersBelowThePathAndItsAncestors) {
  auto& dir = form.Add<DirListBox>("Dir1");
  dir.SetFileSystem(*files);
  int changes = 0;
  dir.OnChange = [&] { ++changes; };
  dir.SetPath("c:\\kvt\\");
  // The trailing backslash is dropped from the stored path.
  EXPECT_EQ(dir.Path(), "c:\\kvt");
  ASSERT_EQ(dir.ListCount(), 2);
  EXPECT_EQ(dir.List(0), "c:\\kvt\\Archive");
  EXPECT_EQ(dir.List(1), "c:\\kvt\\kvt21");
  // Index -1 is the current folder and each lower one its parent; past the drive's root the result
  // is empty.
  EXPECT_EQ(dir.List(-1), "c:\\kvt");
  EXPECT_EQ(dir.List(-2), "c:\\");
  EXPECT_EQ(dir.List(-3), "");
  dir.SetPath("C:\\KVT");  // the same folder: no Change
  EXPECT_EQ(changes, 1);
  try {
    // A missing folder throws and raises no Change: the count goes from 1 to 2 only through the
    // pick below.
    dir.SetPath("c:\\nowhere");
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.Number(), ErrPathNotFound);
  }
  form.Show();
  // The user picks by folder name alone, and the control joins it to the current path.
  dir.UserSetValue("kvt21");
  EXPECT_EQ(dir.Path(), "c:\\kvt\\kvt21");
  EXPECT_EQ(changes, 2);
}

TEST_F(FileLists, FilesMatchingThePatternsInNameOrder) {
  auto& file = form.Add<FileListBox>("File1");
  file.SetFileSystem(*files);
  std::vector<std::string> log;
  file.OnPathChange = [&] { log.push_back("path " + file.Path()); };
  file.OnPatternChange = [&] { log.push_back("pattern " + file.Pattern()); };
  file.SetPath("c:\\kvt");
  EXPECT_EQ(file.ListCount(), 4);
  file.SetPattern("*.csv;*.txt");
  ASSERT_EQ(file.ListCount(), 3);
  EXPECT_EQ(file.List(0), "A.CSV");
  EXPECT_EQ(file.List(1), "b.csv");
  EXPECT_EQ(file.List(2), "notes.txt");
  file.SetFileName("NOTES.TXT");
  EXPECT_EQ(file.FileName(), "notes.txt");
  // One assignment changes both folder and pattern, raising the path event before the pattern
  // event. The folder is empty, so the list is too.
  file.SetFileName("c:\\kvt\\kvt21\\*.dat");  // a folder and a pattern
  EXPECT_EQ(file.ListCount(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"path c:\\kvt", "pattern *.csv;*.txt", "path c:\\kvt\\kvt21",
                                           "pattern *.dat"}));
}

TEST_F(FileLists, DrivesOfTheTable) {
  auto& drive = form.Add<DriveListBox>("Drive1");
  drive.SetFileSystem(*files);
  EXPECT_EQ(drive.ListCount(), 2);
  EXPECT_EQ(drive.Drive(), "c:");
  int changes = 0;
  drive.OnChange = [&] { ++changes; };
  drive.SetDrive("H:\\");
  // Whatever form the drive is given in, it is kept as a lower-case letter and a colon.
  EXPECT_EQ(drive.Drive(), "h:");
  EXPECT_EQ(drive.Text(), "h:");
  EXPECT_THROW(drive.SetDrive("q:"), FileError);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace kvt::ui::test
