#include <sys/stat.h>

#include "FsTestSupport.h"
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
  EXPECT_EQ(ErrorNumberOf([&] { AppendLine(files, "c:\\station.req", "request"); }), ErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { WriteAll(files, "c:\\station.rex", "request"); }), ErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { RecordFile(files, "c:\\station.req", 4); }), ErrPathFileAccess);
  EXPECT_EQ(ReadNative(root / "outside.txt"), "private\r\n");
  EXPECT_FALSE(stdfs::exists(root / "planted.txt"));
}

}  // namespace
}  // namespace kvt::fs_test
