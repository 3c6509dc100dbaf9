// Test Folder Rights over the program, shared and data folders: each
// refusal told once with the support number, the other folders still
// tried, read-only files cleared only where they are the station's own,
// and the data files open again afterwards.

#include <gtest/gtest.h>

#include <filesystem>

#include "maintenance/repairs/FolderRightsCheck.h"
#include "platform/fs/FileError.h"
#include "platform/fs/OwnerWrite.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

class FolderRights : public ::testing::Test {
 protected:
  FolderRights() {
    t.s().install.supportPhone = "555-0100";
    t.s().fs.MkDir("c:\\shared");
    t.s().core.sharing.SetSharedFolder("c:\\shared");
    folder.Write({test::Student("Abel Ann"), test::Marker()});
    t.OpenDataFiles();
    data = t.s().fs.CurDir() + "\\";
  }
  void ReadOnly(const std::string& path) {
    t.Write(path, "kept\r\n");
    fs::permissions(t.s().fs.Resolve(path), fs::perms::owner_read | fs::perms::group_read);
  }
  bool Writable(const std::string& path) {
    return (fs::symlink_status(t.s().fs.Resolve(path)).permissions() & fs::perms::owner_write) != fs::perms::none;
  }
  // Names left in a folder by the trial.
  std::vector<std::string> Left(const std::string& in) {
    std::vector<std::string> out;
    for (const std::string& name : t.s().fs.List(in + "*"))
      if (name == "Test" || name.starts_with(t.s().core.dj + " ")) out.push_back(name);
    return out;
  }

  test::TestState t;
  test::DataFolder folder{t};
  std::string data;
};

TEST_F(FolderRights, EachRefusalIsToldForItsFolderAndTheOthersAreStillTried) {
  const std::string call = " files in this folder. Please call 555-0100 for more info.";
  struct Case {
    const char* what;
    std::string refusingFolder;
    char refuses;  // w rename, o overwrite, t a Test file that stays
    std::vector<std::string> told;
  };
  const std::vector<Case> cases{
      {"every right given", "", ' ', {}},
      {"no rename in the shared folder", "c:\\shared\\", 'r', {"You have not been given rights to rename" + call}},
      {"no overwrite in the program folder", t.s().BasePath(), 'o', {"You have not been given rights to overwrite" + call}},
      {"another station's Test file stuck in the data folder", data, 't',
       {"You have not been given rights to delete" + call}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.told.clear();
    FolderRightsOps ops = FileSystemRightsOps(t.s());
    const FolderRightsOps real = ops;
    const auto refusing = [&](const std::string& path) { return !c.refusingFolder.empty() && path.starts_with(c.refusingFolder); };
    if (c.refuses == 'r')
      ops.rename = [&](const std::string& from, const std::string& to) {
        if (refusing(from)) throw FileError(70, "Permission denied");
        real.rename(from, to);
      };
    if (c.refuses == 'o')
      ops.write = [&](const std::string& path, const std::string& text) {
        if (refusing(path) && path.ends_with("Test")) throw FileError(70, "Permission denied");
        real.write(path, text);
      };
    if (c.refuses == 't') {
      t.Write(data + "Test", "another station's");
      ops.remove = [&](const std::string& path) {
        if (path == data + "Test") throw FileError(70, "Permission denied");
        real.remove(path);
      };
    }
    TestFolderRights(t.s(), ops);
    EXPECT_EQ(folder.told, c.told);
    EXPECT_TRUE(t.s().core.studentFile.IsOpen());
    EXPECT_TRUE(t.s().core.extendFile.IsOpen());
    for (const std::string& in : {t.s().BasePath(), std::string("c:\\shared\\")}) EXPECT_TRUE(Left(in).empty()) << in;
    if (c.refuses == 't') t.s().fs.Kill(data + "Test");
    EXPECT_TRUE(Left(data).empty());
  }
}

TEST_F(FolderRights, ReadOnlyIsClearedOnlyOnTheStationsOwnRegularFiles) {
  ReadOnly("notes.txt");
  ReadOnly("c:\\shared\\pub.dat");
  ReadOnly(t.s().BasePath() + "elsewhere.txt");
  fs::create_symlink(t.s().fs.Resolve(t.s().BasePath() + "elsewhere.txt"), t.s().fs.Resolve(data) / "link.txt");
  TestFolderRights(t.s());
  EXPECT_EQ(folder.told, std::vector<std::string>{"Clearing Read Only Flags in " + data});
  EXPECT_TRUE(Writable("notes.txt"));
  EXPECT_FALSE(Writable("c:\\shared\\pub.dat"));
  EXPECT_FALSE(Writable(t.s().BasePath() + "elsewhere.txt"));  // not through the link
  EXPECT_TRUE(ReadOnlyFiles(t.s().fs, data).empty());
}

}  // namespace
}  // namespace kvt
