// A disk that takes a file but refuses to sync its folder afterwards: each
// crash-safe writer leaves the new file in place, throws nothing, and
// notes the file once; a file's own failed sync still fails the write.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "FsTestSupport.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/TextFile.h"
#include "platform/fs/UnconfirmedSaves.h"

namespace kvt::fs_test {
namespace {

class UnconfirmedSaveTest : public FsTest {
 protected:
  ~UnconfirmedSaveTest() override { fault_points::Disarm(); }
};

struct Writer {
  const char* what;
  std::function<void(FileSystem&)> write;
};

// Each writes "new" to c:\site.dat over "old"; c:\source.dat holds "new".
std::vector<Writer> Writers() {
  return {
      {"ReplaceFile", [](FileSystem& fs) { ReplaceFile(fs, "c:\\site.dat", "new", ".tmp", true); }},
      {"ReplaceFile by a name in the current folder",
       [](FileSystem& fs) {
         fs.ChDir("c:\\");
         ReplaceFile(fs, "site.dat", "new");
       }},
      {"MoveIntoPlace",
       [](FileSystem& fs) {
         WriteWorkFile(fs, "c:\\site.new", "new");
         SyncWorkFiles(fs, {"c:\\site.new"});
         MoveIntoPlace(fs, "c:\\site.new", "c:\\site.dat");
       }},
      {"a set moved in, then its folder synced",
       [](FileSystem& fs) {
         WriteWorkFile(fs, "c:\\site.new", "new");
         SyncWorkFiles(fs, {"c:\\site.new"});
         MoveIntoPlace(fs, "c:\\site.new", "c:\\site.dat", false);
         SyncFolderOf(fs, "c:\\site.dat");
       }},
      {"FileSystem::Copy", [](FileSystem& fs) { fs.Copy("c:\\source.dat", "c:\\site.dat"); }},
  };
}

TEST_F(UnconfirmedSaveTest, AFailedFolderSyncLeavesTheNewFileAndNotesItOnce) {
  for (const Writer& w : Writers()) {
    WriteNative(home / "site.dat", "old");
    WriteNative(home / "source.dat", "new");
    fault_points::FailEvery(fault_points::Kind::FolderSync);
    EXPECT_NO_THROW(w.write(files)) << w.what;
    fault_points::Disarm();
    EXPECT_EQ(ReadNative(home / "site.dat"), "new") << w.what;
    const std::vector<UnconfirmedSave> notes = files.TakeUnconfirmedSaves();
    ASSERT_EQ(notes.size(), 1u) << w.what;
    EXPECT_EQ(notes[0].path, "c:\\site.dat") << w.what;
    EXPECT_EQ(notes[0].error.value(), EIO) << w.what;
    EXPECT_TRUE(files.TakeUnconfirmedSaves().empty()) << w.what << ": taken once";
    // Synced as it should be, the same write notes nothing.
    w.write(files);
    EXPECT_TRUE(files.TakeUnconfirmedSaves().empty()) << w.what;
  }
}

// The file's own sync is before the rename: failing, the old file stays
// and the write fails as before.
TEST_F(UnconfirmedSaveTest, AFailedSyncOfTheFileItselfStillFailsTheWrite) {
  WriteNative(home / "site.dat", "old");
  fault_points::FailEvery(fault_points::Kind::Sync);
  EXPECT_NE(ErrorNumberOf([&] { ReplaceFile(files, "c:\\site.dat", "new"); }), 0);
  fault_points::Disarm();
  EXPECT_EQ(ReadNative(home / "site.dat"), "old");
  EXPECT_TRUE(files.TakeUnconfirmedSaves().empty());
}

TEST_F(UnconfirmedSaveTest, TheTextNamesTheFilesThatStandAndTheFolderOfAWorkFileGone) {
  WriteNative(home / "site.dat", "x");
  WriteNative(home / "data" / "list.txt", "x");
  const std::error_code eio(EIO, std::generic_category());
  struct Case {
    std::vector<std::string> noted;
    std::string says;
  };
  const Case cases[] = {
      {{"c:\\site.dat"}, "The change to c:\\site.dat was saved, but the disk did not confirm it (" + eio.message() +
                             "). It may be lost if the power fails"},
      {{"c:\\site.dat", "c:\\data\\list.txt"}, "The changes to c:\\site.dat and c:\\data\\list.txt were saved"},
      // A work file renamed away beside a file named: the file alone.
      {{"c:\\site.tmp", "c:\\site.dat"}, "The change to c:\\site.dat was saved"},
      {{"c:\\gone\\work.tmp"}, "The changes to the files in c:\\gone were saved, but the disk did not confirm them"},
  };
  for (const Case& c : cases) {
    for (const std::string& path : c.noted) files.NoteUnconfirmedSave(path, eio);
    const std::string text = UnconfirmedSavesText(files, files.TakeUnconfirmedSaves());
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
  EXPECT_EQ(UnconfirmedSavesText(files, {}), "");
}

}  // namespace
}  // namespace kvt::fs_test
