#include "FsTestSupport.h"
#include "platform/fs/RecordFile.h"

namespace kvt::fs_test {
namespace {

using RecordFileTest = FsTest;
const std::string kNul4(4, '\0');

TEST_F(RecordFileTest, PastTheEndReadsNulAndWritingExtends) {
  RecordFile file(files, "c:\\data.kvt", 4);
  EXPECT_EQ(file.RecordCount(), 0u);
  EXPECT_EQ(file.Read(1), kNul4);
  EXPECT_EQ(file.Read(1000), kNul4);
  file.Write(3, "abcd");
  EXPECT_EQ(file.LengthInBytes(), 12u);
  EXPECT_EQ(file.RecordCount(), 3u);
  EXPECT_EQ(file.Read(1), kNul4);  // the gap reads as NUL
  EXPECT_EQ(file.Read(2), kNul4);
  EXPECT_EQ(file.Read(3), "abcd");
  file.Write(1, "xy");             // padded with NUL
  file.Write(2, "123456");         // cut to the record length
  file.Flush();
  EXPECT_EQ(ReadNative(home / "data.kvt"), std::string("xy\0\0" "1234" "abcd", 12));
}

TEST_F(RecordFileTest, PartialTailCountsAsARecord) {
  WriteNative(home / "DATA.KVT", "aaaabbbbcc");
  RecordFile file(files, "c:\\data.kvt", 4);
  EXPECT_EQ(file.NativePath(), home / "DATA.KVT");
  EXPECT_EQ(file.LengthInBytes(), 10u);
  EXPECT_EQ(file.RecordCount(), 3u);
  EXPECT_EQ(file.Read(2), "bbbb");
  EXPECT_EQ(file.Read(3), std::string("cc\0\0", 4));
  EXPECT_EQ(file.Read(4), kNul4);
}

TEST_F(RecordFileTest, RecordsSurviveReopening) {
  {
    RecordFile file(files, "c:\\roster.dat", 3);
    file.Write(2, "two");
    file.Close();
    EXPECT_FALSE(file.IsOpen());
  }
  RecordFile file(files, "c:\\ROSTER.DAT", 3);
  EXPECT_EQ(file.Read(2), "two");
  EXPECT_EQ(files.List("c:\\*.*"), std::vector<std::string>{"roster.dat"});
}

TEST_F(RecordFileTest, MovedFromFileIsClosed) {
  RecordFile first(files, "c:\\a.dat", 2);
  RecordFile second(std::move(first));
  EXPECT_FALSE(first.IsOpen());
  ASSERT_TRUE(second.IsOpen());
  second.Write(1, "ok");
  RecordFile third;
  third = std::move(second);
  EXPECT_EQ(third.Read(1), "ok");
  EXPECT_FALSE(second.IsOpen());
}

TEST_F(RecordFileTest, Errors) {
  RecordFile file(files, "c:\\a.dat", 2);
  EXPECT_EQ(ErrorNumberOf([&] { file.Read(0); }), ErrBadRecordNumber);
  EXPECT_EQ(ErrorNumberOf([&] { file.Write(0, "xx"); }), ErrBadRecordNumber);
  EXPECT_EQ(file.LengthInBytes(), 0u);
  EXPECT_EQ(ErrorNumberOf([&] { RecordFile(files, "c:\\nowhere\\a.dat", 2); }), ErrPathNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { RecordFile(files, "e:\\a.dat", 2); }), ErrDiskNotReady);
  stdfs::create_directories(home / "folder");
  EXPECT_EQ(ErrorNumberOf([&] { RecordFile(files, "c:\\folder", 2); }), ErrPathFileAccess);
  EXPECT_THROW(RecordFile(files, "c:\\b.dat", 0), std::invalid_argument);
}

}  // namespace
}  // namespace kvt::fs_test
