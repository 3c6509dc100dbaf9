// "Exported Files": found above the data folder in the "kvt" folder that
// holds the year folders, else beside the data folder, made when missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/services/ExportedFiles.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/support/TestState.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {
namespace {

struct FolderCase {
  std::string dataFolder, exportFolder;
};

TEST(ExportedFiles, FoundInTheKvtFolderAboveElseBesideTheDataFolder) {
  TestState t;
  // The folders are made first because the rule goes by what is on the disk: c:\office\kvt21 has
  // no kvt folder in its own path and is sent to c:\kvt only because that folder exists.
  for (const std::string folder : {"c:\\kvt\\kvt21", "c:\\schools\\kvt\\west\\kvt21", "c:\\office\\kvt21"}) {
    std::filesystem::create_directories(t.s().fs.Resolve(folder));
  }
  const FolderCase cases[] = {
      {"c:\\kvt\\kvt21", "c:\\kvt\\Exported Files"},
      {"c:\\kvt\\kvt21\\", "c:\\kvt\\Exported Files"},
      {"c:\\schools\\kvt\\west\\kvt21", "c:\\schools\\kvt\\Exported Files"},
      {"c:\\office\\kvt21", "c:\\kvt\\Exported Files"},  // c:\ holds a kvt folder
  };
  // All cases share one disk, so the first makes c:\kvt\Exported Files and the later ones that
  // name it must accept it as it stands.
  for (const FolderCase& c : cases) {
    EXPECT_EQ(ExportedFilesFolder(t.s().fs, c.dataFolder), c.exportFolder) << c.dataFolder;
    EXPECT_TRUE(t.s().fs.FolderExists(c.exportFolder)) << c.dataFolder;
  }
}

TEST(ExportedFiles, WithoutAKvtFolderAboveItIsTheDataFoldersParent) {
  const std::filesystem::path root = MakeTempFolder("kvt-exported");
  std::filesystem::create_directories(root / "office" / "year21");
  // A drive c of its own, with no kvt folder on it, so that the search upwards finds nothing and
  // the data folder's parent is used.
  FileSystem fs({{'c', root}});
  EXPECT_EQ(ExportedFilesFolder(fs, "c:\\office\\year21"), "c:\\office\\Exported Files");
  EXPECT_TRUE(std::filesystem::is_directory(root / "office" / "Exported Files"));
  // The root has no parent, so the folder goes into the root itself.
  EXPECT_EQ(ExportedFilesFolder(fs, "c:\\"), "c:\\Exported Files");
  std::filesystem::remove_all(root);
}

TEST(ExportedFiles, AnExistingFolderIsKeptAndAFileInItsPlaceIsToldToTheUser) {
  TestState t;
  t.s().fs.MkDir("c:\\kvt\\Exported Files");
  t.Write("c:\\kvt\\Exported Files\\old.csv", "kept\r\n");
  EXPECT_EQ(FindExportedFiles(t.s()), "c:\\kvt\\Exported Files");
  EXPECT_TRUE(t.s().fs.FileExists("c:\\kvt\\Exported Files\\old.csv"));

  // Emptied and then removed, so that a plain file can take the folder's name.
  t.s().fs.Kill("c:\\kvt\\Exported Files\\old.csv");
  t.s().fs.RmDir("c:\\kvt\\Exported Files");
  t.Write("c:\\kvt\\Exported Files", "not a folder");
  EXPECT_THROW(ExportedFilesFolder(t.s().fs, "c:\\kvt\\kvt21"), FileError);
  // Queued before the call, because the message is answered while FindExportedFiles runs. It turns
  // the FileError thrown above into this message and an empty result.
  t.host().AnswerMessage(ui::MsgResult::OK, "Exported Files");
  EXPECT_EQ(FindExportedFiles(t.s()), std::nullopt);
  // No answer left over proves that the message was really shown.
  EXPECT_EQ(t.host().PendingAnswers(), 0u);
}

}  // namespace
}  // namespace kvt::test
