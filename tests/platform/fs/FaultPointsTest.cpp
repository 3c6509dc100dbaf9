#include <sys/stat.h>

#include "FsTestSupport.h"
#include <functional>
#include <vector>

#include "platform/fs/FaultPoints.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/TextFile.h"
#include "tests/support/FaultRun.h"

namespace kvt::fs_test {
namespace {

using FaultPointsTest = FsTest;

TEST_F(FaultPointsTest, EveryPointOfAReplaceLeavesTheOldFileOrTheNew) {
  for (bool end : {false, true}) {
    std::uint64_t n = 1;
    for (;; ++n) {
      WriteNative(home / "site.dat", "old contents");
      const auto replace = [&] { ReplaceFile(files, "c:\\site.dat", "new contents", ".tmp", true); };
      const bool reached = end ? test::EndsAtFaultPoint(n, replace) : test::FailsAtFaultPoint(n, replace);
      const std::string now = ReadNative(home / "site.dat");
      EXPECT_TRUE(now == "old contents" || now == "new contents") << n << ": " << now;
      if (!reached) {
        EXPECT_EQ(now, "new contents");
        break;
      }
    }
    EXPECT_GE(n, 4u) << "write, sync, keep-old link and rename are all points";
  }
}

TEST_F(FaultPointsTest, AFailedRecordWriteReportsTheFileAndChangesNothing) {
  RecordFile file(files, "c:\\maindata.dat", 4);
  file.Write(1, "aaaa");
  fault_points::Arm(1, fault_points::Action::Fail);
  EXPECT_EQ(ErrorNumberOf([&] { file.Write(1, "bbbb"); }), ErrDiskNotReady);
  fault_points::Disarm();
  EXPECT_EQ(file.Read(1), "aaaa");
}

TEST_F(FaultPointsTest, ReplacingRecordsKeepsTheHandleOnTheNewFile) {
  RecordFile file(files, "c:\\maindata.dat", 4);
  file.Write(1, "aaaa");
  file.Write(2, "bb");
  const RecordFile::Sweep sweep(file);
  EXPECT_EQ(file.ReadAllRecords(), std::string("aaaabb\0\0", 8));
  file.ReplaceContents(files, "cccc");
  EXPECT_EQ(file.RecordCount(), 1u);
  EXPECT_EQ(file.Read(1), "cccc");
  file.Write(2, "dddd");
  EXPECT_EQ(ReadNative(home / "maindata.dat"), "ccccdddd");
  EXPECT_FALSE(stdfs::exists(home / "maindata.dat.tmp"));
}

TEST_F(FaultPointsTest, AWorkFileLeftAloneIsTakenOver) {
  WriteNative(home / "maindata.dat.tmp", "whole");
  EXPECT_TRUE(TakeOverWorkFile(files, "c:\\maindata.dat"));
  EXPECT_EQ(ReadNative(home / "maindata.dat"), "whole");
  WriteNative(home / "maindata.dat.tmp", "partial");
  EXPECT_FALSE(TakeOverWorkFile(files, "c:\\maindata.dat"));  // the file itself stands
  EXPECT_EQ(ReadNative(home / "maindata.dat"), "whole");
}

TEST_F(FaultPointsTest, WritesNeverFollowALinkOutOfTheirFolder) {
  WriteNative(root / "outside.txt", "private\r\n");
  stdfs::create_symlink(root / "outside.txt", home / "station.req");
  stdfs::create_symlink(root / "planted.txt", home / "station.rex");
  EXPECT_EQ(ErrorNumberOf([&] { AppendLine(files, "c:\\station.req", "request"); }), ErrLinkRefused);
  EXPECT_EQ(ErrorNumberOf([&] { WriteAll(files, "c:\\station.rex", "request"); }), ErrLinkRefused);
  EXPECT_EQ(ErrorNumberOf([&] { RecordFile(files, "c:\\station.req", 4); }), ErrLinkRefused);
  EXPECT_EQ(ReadNative(root / "outside.txt"), "private\r\n");
  EXPECT_FALSE(stdfs::exists(root / "planted.txt"));
}

// A link at any component below the drive's root, to a file or a folder,
// is refused by its name for reading and writing; its target is never read
// or written, and no test takes it for a file or folder.
TEST_F(FaultPointsTest, LinksAreRefusedByNameForReadingAndWriting) {
  stdfs::create_directories(root / "outside");
  WriteNative(root / "outside" / "ann.put", "private\r\n");
  stdfs::create_directories(home / "share");
  stdfs::create_symlink(root / "outside", home / "share" / "Alt");
  stdfs::create_symlink(root / "outside" / "ann.put", home / "share" / "ann.put");
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string link;
  };
  const std::vector<Case> cases{
      {"reading a linked file", [&] { ReadAll(files, "c:\\share\\ann.put"); }, "c:\\share\\ann.put"},
      {"reading through a linked folder", [&] { ReadAll(files, "c:\\share\\Alt\\ann.put"); }, "c:\\share\\Alt"},
      {"writing into a linked folder", [&] { WriteAll(files, "c:\\share\\Alt\\bob.put", "x"); }, "c:\\share\\Alt"},
      {"replacing through a linked folder", [&] { ReplaceFile(files, "c:\\share\\alt\\bob.put", "x"); }, "c:\\share\\alt"},
      {"renaming a linked file", [&] { files.Rename("c:\\share\\ann.put", "c:\\share\\ann.wrk"); }, "c:\\share\\ann.put"},
      {"copying a linked file", [&] { files.Copy("c:\\share\\ann.put", "c:\\share\\copy.txt"); }, "c:\\share\\ann.put"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Number(), ErrLinkRefused) << c.what;
      EXPECT_TRUE(NamesEqual(e.Path(), c.link)) << c.what << ": " << e.Path();
    }
  }
  EXPECT_FALSE(files.FileExists("c:\\share\\ann.put"));
  EXPECT_FALSE(files.FolderExists("c:\\share\\Alt"));
  EXPECT_TRUE(files.IsLink("c:\\share\\Alt"));
  EXPECT_TRUE(files.IsLink("c:\\share\\Alt\\ann.put"));
  EXPECT_EQ(ReadNative(root / "outside" / "ann.put"), "private\r\n");
  EXPECT_EQ(std::distance(stdfs::directory_iterator(root / "outside"), stdfs::directory_iterator()), 1);
  EXPECT_FALSE(stdfs::exists(home / "share" / "copy.txt"));
}

}  // namespace
}  // namespace kvt::fs_test
