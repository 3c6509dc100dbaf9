// A file named in the program's form is also told by its folder on this
// computer; where there is nothing to add, nothing is added.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/services/NativeFolder.h"
#include "platform/fs/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {
namespace {

TEST(NativeFolder, TheProgramPathsFolderAsTheDesktopShowsIt) {
  const std::filesystem::path root = MakeTempFolder("kvt-native-folder");
  std::filesystem::create_directories(root / "kvt" / "Exported Files");
  std::filesystem::create_directories(root / "elsewhere");
  std::filesystem::create_symlink(root / "elsewhere", root / "kvt" / "linked");
  FileSystem fs({{'c', root}});
  fs.ChDir("c:\\kvt");
  struct Case {
    std::string path, folder;
  };
  const Case cases[] = {
      {"c:\\kvt\\Exported Files\\10thGrade.csv", (root / "kvt" / "Exported Files").string()},
      {"C:\\KVT\\exported files\\10thGrade.csv", (root / "kvt" / "Exported Files").string()},  // the folder's own spelling
      {"Exported Files\\10thGrade.csv", (root / "kvt" / "Exported Files").string()},          // under the current folder
      {"c:\\kvt\\PhoneDialer\\studentexport.txt", (root / "kvt" / "PhoneDialer").string()},   // not made yet
      {"..\\kvt\\..\\kvt\\rank.csv", (root / "kvt").string()},
      {"q:\\kvt\\rank.csv", ""},                 // no such drive
      {"c:\\kvt\\linked\\rank.csv", ""},          // a link on the way is never named
      {"/home/clerk/rank.csv", ""},               // already the desktop's form
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NativeFolderOf(fs, c.path), c.folder) << c.path;
  EXPECT_EQ(FolderOnThisComputer(fs, "c:\\kvt\\rank.csv"), "\r\n(on this computer in the folder " + (root / "kvt").string() + ")");
  EXPECT_EQ(FolderOnThisComputer(fs, "q:\\rank.csv"), "");
}

}  // namespace
}  // namespace kvt::test
