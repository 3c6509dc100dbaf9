#include <sys/stat.h>

#include "FsTestSupport.h"
#include <cerrno>
#include <functional>
#include <vector>

#include "platform/fs/FaultPoints.h"
#include "platform/fs/FolderListings.h"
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

// A copy onto a name a reader uses (site.dat taken from the shared folder,
// exceptions.tmp put there): cut at any point, the target holds its old
// bytes or the whole copy, and the next copy leaves no work file behind.
TEST_F(FaultPointsTest, EveryPointOfACopyLeavesTheOldFileOrTheWholeCopy) {
  const std::string whole(70000, 'n');  // more than one block of the copy
  struct Case {
    const char* what;
    bool targetThere;
  };
  for (const Case& c : {Case{"over a file", true}, Case{"onto a new name", false}}) {
    for (const test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
      std::uint64_t n = 1;
      for (bool reached = true; reached; ++n) {
        const std::string where = std::string(c.what) + ", " + test::CutText(cut, n);
        stdfs::remove_all(home);
        WriteNative(home / "shared.dat", whole);
        if (c.targetThere) WriteNative(home / "site.dat", "old");
        bool failed = false;
        reached = test::CutAt(cut, n, [&] {
          try {
            files.Copy("c:\\shared.dat", "c:\\site.dat");
          } catch (const FileError&) {
            failed = true;
          }
        });
        ForgetFolderListings();
        const std::string old = c.targetThere ? "old" : "";
        const std::string now = stdfs::exists(home / "site.dat") ? ReadNative(home / "site.dat") : "";
        EXPECT_TRUE(now == old || now == whole) << where << ": " << now.size() << " bytes";
        if (failed) {
          EXPECT_EQ(now, old) << where;
        }
        if (!reached) {
          EXPECT_EQ(now, whole) << where;
        }
        files.Copy("c:\\shared.dat", "c:\\site.dat");
        EXPECT_EQ(files.List("c:\\site.*"), std::vector<std::string>{"site.dat"}) << where;
        if (::testing::Test::HasFailure()) return;
      }
      EXPECT_GE(n, 4u) << c.what << ": the work file's removal, its write, its sync and the rename are points";
    }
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

// A share that refuses to rename over a file, each way such shares answer,
// and each writer that renames over one: cut at any point, a file whose
// writer reported a failure holds its old bytes, and once the next opening
// settled the folder the file holds its old or its new bytes, nothing aside.
// One refusal a test, so gtest's shards spread the sweeps.
class FaultPointsOnARefusingShare : public FsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FaultPointsOnARefusingShare, EveryCutLeavesTheOldFileOrTheNew) {
  struct Writer {
    const char* what;
    std::function<void()> setUp, write;
  };
  const std::vector<Writer> writers{
      {"a replace keeping the old file", [] {}, [&] { ReplaceFile(files, "c:\\site.dat", "new", ".tmp", true); }},
      {"a work file moved into place", [&] { WriteNative(home / "site.new", "new"); },
       [&] { MoveIntoPlace(files, "c:\\site.new", "c:\\site.dat"); }},
      {"a copy onto the file", [&] { WriteNative(home / "shared.dat", "new"); },
       [&] { files.Copy("c:\\shared.dat", "c:\\site.dat"); }},
  };
  const int refusal = GetParam();
  for (const Writer& writer : writers) {
    for (const test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
      std::uint64_t n = 1;
      for (bool reached = true; reached; ++n) {
        const std::string where = std::string(writer.what) + ", errno " + std::to_string(refusal) +
                                  (cut == test::Cut::Ends ? ", ended" : ", failed") + " at point " + std::to_string(n);
        stdfs::remove_all(home);
        WriteNative(home / "site.dat", "old");
        writer.setUp();
        bool failed = false;
        fault_points::RefuseRenamingOver(refusal);
        reached = test::CutAt(cut, n, [&] {
          try {
            writer.write();
          } catch (const FileError&) {
            failed = true;
          }
        });
        fault_points::RefuseRenamingOver(0);
        if (cut == test::Cut::Fails) {
          EXPECT_EQ(ReadNative(home / "site.dat"), failed ? "old" : "new") << where;
        }
        ForgetFolderListings();
        FinishCutReplaces(files, "c:\\");
        const std::string now = ReadNative(home / "site.dat");
        EXPECT_TRUE(now == "old" || now == "new") << where << ": " << now;
        if (!reached) {
          EXPECT_EQ(now, "new") << where;
        }
        EXPECT_FALSE(stdfs::exists(home / "site.dat.aside")) << where;
        if (::testing::Test::HasFailure()) return;
      }
      EXPECT_GE(n, 5u) << writer.what << ": the rename, the step aside, the retry and the removal are points";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachRefusal, FaultPointsOnARefusingShare, ::testing::Values(EEXIST, EACCES, EPERM));

// The old file a cut left aside is what the next replace keeps as ".old".
TEST_F(FaultPointsTest, TheNextReplacePutsTheFileSetAsideBackFirst) {
  WriteNative(home / "site.dat.aside", "old");
  WriteNative(home / "site.dat.tmp", "new");
  ReplaceFile(files, "c:\\site.dat", "newer", ".tmp", true);
  EXPECT_EQ(ReadNative(home / "site.dat"), "newer");
  EXPECT_EQ(ReadNative(home / "site.old"), "old");
  EXPECT_FALSE(stdfs::exists(home / "site.dat.aside"));
  // Where the new file had taken its place, the one aside is only dropped.
  WriteNative(home / "site.dat.aside", "old");
  EXPECT_FALSE(FinishCutReplace(files, "c:\\site.dat"));
  EXPECT_EQ(ReadNative(home / "site.dat"), "newer");
  EXPECT_FALSE(stdfs::exists(home / "site.dat.aside"));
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
