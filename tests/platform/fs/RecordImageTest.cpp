/*
 * Checks a RecordImage, a view of a RecordFile's records that holds changes in memory until Commit
 * puts them on the disk. Inside a sweep it reads the sweep's own bytes until a record really
 * changes, or until Detach makes it independent of the file.
 */
#include <sys/stat.h>

#include <optional>

#include "FsTestSupport.h"
#include "platform/fs/RecordImage.h"

namespace kvt::fs_test {
namespace {

using RecordImageTest = FsTest;

// Tells a replaced file from an untouched one: writing in place keeps the inode, while putting a
// new file under the name changes it.
ino_t InodeOf(const stdfs::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0);
  return info.st_ino;
}

TEST_F(RecordImageTest, InsideASweepNothingIsCopiedOrWrittenUntilARecordChanges) {
  WriteNative(home / "data.kvt", "aaaabbbbcccc");
  const ino_t before = InodeOf(home / "data.kvt");
  RecordFile file(files, "c:\\data.kvt", 4);
  const RecordFile::Sweep sweep(file);
  RecordImage image(file);
  const char* swept = file.SweptBytes()->data();
  // Record 2 of 4-byte records starts at byte (2 - 1) * 4 = 4. Pointers are compared because equal
  // text would not reveal a copy.
  EXPECT_EQ(image.View(2).data(), swept + 4) << "the sweep's copy is read, not a copy of it";
  image.Write(2, "bbbb");  // what it holds already
  EXPECT_FALSE(image.Changed());
  EXPECT_EQ(image.View(1).data(), swept);
  image.Commit(files);
  EXPECT_EQ(InodeOf(home / "data.kvt"), before) << "a file in order is not rewritten";

  image.Write(2, "BBBB");
  EXPECT_TRUE(image.Changed());
  EXPECT_EQ(image.View(2), "BBBB");
  EXPECT_EQ(file.Read(2), "bbbb") << "the change waits for the commit";
  EXPECT_EQ(image.View(4), std::string(4, '\0'));
  image.Commit(files);
  EXPECT_NE(InodeOf(home / "data.kvt"), before);
  EXPECT_EQ(ReadNative(home / "data.kvt"), "aaaaBBBBcccc");
  // The handle is still inside its sweep, so the commit must renew what the sweep reads as well as
  // the disk.
  EXPECT_EQ(file.Read(2), "BBBB");
}

TEST_F(RecordImageTest, ADetachedImageKeepsWhatItReadWhenTheFileChangesBeneathIt) {
  WriteNative(home / "data.kvt", "aaaabbbb");
  RecordFile file(files, "c:\\data.kvt", 4);
  const RecordFile::Sweep sweep(file);
  RecordImage image(file);
  // Must come before the write below, which also changes the sweep's copy that the image would
  // otherwise be reading.
  image.Detach();
  file.Write(1, "xxxx");  // a repair through the handle, as a rebuild makes
  EXPECT_EQ(image.View(1), "aaaa");
  EXPECT_EQ(image.Count(), 2u);
}

TEST_F(RecordImageTest, APartialTailReadsPaddedInsideASweepAndOut) {
  for (const bool swept : {false, true}) {
    WriteNative(home / "data.kvt", "aaaabb");
    RecordFile file(files, "c:\\data.kvt", 4);
    std::optional<RecordFile::Sweep> sweep;
    if (swept) sweep.emplace(file);
    RecordImage image(file);
    EXPECT_EQ(image.Count(), 2u) << swept;
    EXPECT_EQ(image.View(2), std::string("bb\0\0", 4)) << swept;
    // Record 3 starts at byte 8 but the file ends at 6, so the commit fills bytes 6 and 7 with NUL
    // and pads "cc" to 4 bytes, 12 in all.
    image.Write(3, "cc");
    image.Commit(files);
    EXPECT_EQ(ReadNative(home / "data.kvt"), std::string("aaaabb\0\0cc\0\0", 12)) << swept;
  }
}

}  // namespace
}  // namespace kvt::fs_test
