#include "FsTestSupport.h"
#include "platform/fs/RecordFile.h"
#include "platform/fs/FaultPoints.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

TEST_F(RecordFileTest, ReadRecordsReadsABlockPaddedPastTheEndInsideASweepAndOut) {
  for (const bool swept : {false, true}) {
    WriteNative(home / "data.kvt", "aaaabbbbcc");
    RecordFile file(files, "c:\\data.kvt", 4);
    std::optional<RecordFile::Sweep> sweep;
    if (swept) sweep.emplace(file);
    std::string block = "left over from before";
    file.ReadRecords(2, 3, block);
    EXPECT_EQ(block, std::string("bbbbcc\0\0\0\0\0\0", 12)) << swept;
    file.ReadRecords(9, 1, block);
    EXPECT_EQ(block, kNul4) << swept;
  }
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

namespace kvt::fs_test {
namespace {

using RecordFileSweepTest = FsTest;

TEST_F(RecordFileSweepTest, ReadsComeFromTheCopyTakenAtTheFirstRead) {
  WriteNative(home / "data.kvt", "aaaabbbb");
  RecordFile file(files, "c:\\data.kvt", 4);
  {
    const RecordFile::Sweep sweep(file);
    EXPECT_EQ(file.Read(1), "aaaa");
    WriteNative(home / "data.kvt", "xxxxyyyyzzzz");  // a writer the sweep does not know of
    EXPECT_EQ(file.Read(2), "bbbb");
    EXPECT_EQ(file.RecordCount(), 2u);
  }
  EXPECT_EQ(file.Read(2), "yyyy");  // after the sweep the disk answers again
  EXPECT_EQ(file.RecordCount(), 3u);
}

TEST_F(RecordFileSweepTest, WritesReachTheDiskAndTheCopy) {
  WriteNative(home / "data.kvt", "aaaabb");
  RecordFile file(files, "c:\\data.kvt", 4);
  const RecordFile::Sweep sweep(file);
  EXPECT_EQ(file.Read(2), std::string("bb\0\0", 4));
  file.Write(2, "BBBB");
  file.Write(4, "dd");  // past the end: the gap reads as NUL
  EXPECT_EQ(file.Read(2), "BBBB");
  EXPECT_EQ(file.Read(3), kNul4);
  EXPECT_EQ(file.Read(4), std::string("dd\0\0", 4));
  EXPECT_EQ(file.RecordCount(), 4u);
  EXPECT_EQ(file.LengthInBytes(), 16u);
  EXPECT_EQ(ReadNative(home / "data.kvt"), std::string("aaaaBBBB\0\0\0\0dd\0\0", 16));
}

TEST_F(RecordFileSweepTest, NestedSweepsKeepTheCopyUntilTheOutermostEnds) {
  WriteNative(home / "data.kvt", "aaaa");
  RecordFile file(files, "c:\\data.kvt", 4);
  {
    const RecordFile::Sweep outer(file);
    EXPECT_EQ(file.Read(1), "aaaa");
    { const RecordFile::Sweep inner(file); }
    WriteNative(home / "data.kvt", "xxxx");
    EXPECT_EQ(file.Read(1), "aaaa");
  }
  EXPECT_EQ(file.Read(1), "xxxx");
}

TEST_F(RecordFileSweepTest, ReopeningInsideASweepReadsTheNewFile) {
  WriteNative(home / "old.kvt", "oldd");
  WriteNative(home / "new.kvt", "neww");
  RecordFile file(files, "c:\\old.kvt", 4);
  const RecordFile::Sweep sweep(file);
  EXPECT_EQ(file.Read(1), "oldd");
  file = RecordFile(files, "c:\\new.kvt", 4);
  EXPECT_EQ(file.Read(1), "neww");
  WriteNative(home / "new.kvt", "xxxx");
  EXPECT_EQ(file.Read(1), "neww");  // still in the sweep, over the new file
  file.Close();
  EXPECT_THROW(file.Read(1), std::logic_error);
}

TEST_F(RecordFileSweepTest, HoldsComparesAsWriteWouldStore) {
  WriteNative(home / "data.kvt", std::string("ab\0\0cd", 6));
  struct Case {
    std::uint32_t record;
    std::string bytes;
    bool held;
  };
  const std::vector<Case> cases = {
      {1, std::string("ab\0\0", 4), true},
      {1, "ab", true},  // padded with NUL as Write pads
      {1, "abc", false},
      {1, std::string("ab\0\0zz", 6), true},  // cut to the record length
      {2, "cd", true},                        // the partial tail reads NUL-padded
      {2, "cdx", false},
      {3, "", true},  // past the end
      {3, "x", false},
  };
  RecordFile file(files, "c:\\data.kvt", 4);
  for (bool inSweep : {false, true}) {
    std::optional<RecordFile::Sweep> sweep;
    if (inSweep) sweep.emplace(file);
    for (const Case& c : cases) {
      EXPECT_EQ(file.Holds(c.record, c.bytes), c.held) << c.record << " " << c.bytes.size() << " sweep " << inSweep;
    }
  }
  EXPECT_EQ(ErrorNumberOf([&] { file.Holds(0, ""); }), ErrBadRecordNumber);
}

}  // namespace
}  // namespace kvt::fs_test

namespace kvt::fs_test {
namespace {

TEST_F(RecordFileSweepTest, AHugeFileIsReadRecordByRecord) {
  const stdfs::path native = home / "huge.kvt";
  WriteNative(native, "aaaa");
  stdfs::resize_file(native, (std::uintmax_t{64} << 20) + 4);  // sparse: no disk taken
  RecordFile file(files, "c:\\huge.kvt", 4);
  const RecordFile::Sweep sweep(file);
  EXPECT_EQ(file.Read(1), "aaaa");
  WriteNative(native, "bbbb");  // the sweep holds no copy, so the disk answers
  EXPECT_EQ(file.Read(1), "bbbb");
}

}  // namespace
}  // namespace kvt::fs_test

namespace kvt::fs_test {
namespace {

using RecordFileKeysTest = FsTest;
using Records = std::vector<std::uint32_t>;

// Records of 4 bytes keyed by their middle two.
TEST_F(RecordFileKeysTest, TheIndexFollowsEveryWriteOfTheHandleAndTheFileOnceReopened) {
  WriteNative(home / "data.kvt", "xAAxxBBxxAAx");
  RecordFile file(files, "c:\\data.kvt", 4);
  file.KeepKeys(1, 2);
  EXPECT_EQ(file.RecordsKeyed("AA"), (Records{1, 3}));  // read from the file at its first use
  file.Write(1, "xCCx");
  EXPECT_EQ(file.RecordsKeyed("AA"), (Records{3}));
  EXPECT_EQ(file.RecordsKeyed("CC"), (Records{1}));
  file.WriteRecords(4, "xAAxxDDx");  // one write, the file grown by two
  EXPECT_EQ(file.RecordsKeyed("AA"), (Records{3, 4}));
  EXPECT_EQ(file.RecordsKeyed("DD"), (Records{5}));
  EXPECT_EQ(ReadNative(home / "data.kvt"), "xCCxxBBxxAAxxAAxxDDx");
  file.ReplaceContents(files, "xDDxxAAx");
  EXPECT_EQ(file.RecordsKeyed("AA"), (Records{2}));
  EXPECT_EQ(file.RecordsKeyed("DD"), (Records{1}));
  EXPECT_TRUE(file.RecordsKeyed("CC").empty());
  // Written beside the handle, then opened again into it: the index is
  // the handle's, and reads the new file.
  WriteNative(home / "data.kvt", "xEEx");
  file = RecordFile(files, "c:\\data.kvt", 4);
  EXPECT_TRUE(file.KeepsKeys());
  EXPECT_EQ(file.RecordsKeyed("EE"), (Records{1}));
  EXPECT_TRUE(file.RecordsKeyed("AA").empty());
}

// The column of the middle two bytes follows the same writes as the index.
TEST_F(RecordFileKeysTest, TheColumnFollowsEveryWriteOfTheHandleAndIsReadAfreshWhenForgotten) {
  WriteNative(home / "data.kvt", "xAAxxBBxxAAx");
  RecordFile file(files, "c:\\data.kvt", 4);
  file.KeepColumn(1, 2);
  const auto column = [&] {
    std::vector<std::string> fields;
    const RecordColumn& c = file.Column();
    for (std::uint32_t k = 1; k <= c.Records(); ++k) fields.emplace_back(c.Field(k));
    return fields;
  };
  using Fields = std::vector<std::string>;
  EXPECT_EQ(column(), (Fields{"AA", "BB", "AA"}));  // read from the file at its first use
  file.Write(1, "xCCx");
  file.WriteRecords(4, "xDDxxEEx");
  file.Write(7, "x");  // short: NUL-padded, the gap unwritten
  EXPECT_EQ(column(), (Fields{"CC", "BB", "AA", "DD", "EE", std::string(2, '\0'), std::string(2, '\0')}));
  file.ReplaceContents(files, "xFFxxAAx");
  EXPECT_EQ(column(), (Fields{"FF", "AA"}));
  WriteNative(home / "data.kvt", "xGGx");
  EXPECT_EQ(column(), (Fields{"FF", "AA"})) << "memory only, until told";
  file.ForgetColumn();
  EXPECT_EQ(column(), (Fields{"GG"}));
  fault_points::Arm(1, fault_points::Action::Fail);
  EXPECT_THROW(file.Write(1, "xHHx"), FileError);
  fault_points::Disarm();
  WriteNative(home / "data.kvt", "xHHxxIIx");
  EXPECT_EQ(column(), (Fields{"HH", "II"})) << "a failed write leaves the disk unknown: read afresh";
  WriteNative(home / "data.kvt", "xJJx");
  file = RecordFile(files, "c:\\data.kvt", 4);
  EXPECT_EQ(column(), (Fields{"JJ"})) << "kept by the handle, read again after the reopening";
}

// Read from the disk the column comes a block of records at a time: the
// same fields as a copy of the whole file gives, across the block's edges,
// a partial tail cutting the field, a record longer than a block.
TEST_F(RecordFileKeysTest, TheColumnReadInBlocksHoldsEveryRecordsFieldInOrder) {
  struct Case {
    std::size_t length, offset, width, bytes;
  };
  const Case cases[] = {
      {4, 1, 2, 4 * 16384},          // one block exactly
      {4, 1, 2, 4 * 16385},          // one record past it
      {4, 1, 2, 4 * 32768 + 2},      // a tail holding one byte of the field
      {30000, 29990, 10, 150000},    // two records a block, the last alone
      {30000, 29990, 10, 179995},    // a tail holding half the field
      {65537, 0, 3, 65537 * 3 + 1},  // each record more than a block
      {20, 12, 8, 20 * 5000 + 15},   // the field's copies of eight bytes: one over the other,
      {16, 0, 16, 16 * 5000},        // side by side,
      {24, 3, 13, 24 * 5000 + 9},    // overlapping; the tail holds part of the field
  };
  for (const Case& c : cases) {
    std::string bytes(c.bytes, ' ');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + (i * 7 + i / c.length) % 26);
    std::vector<std::string> expected;
    for (std::size_t at = 0; at < bytes.size(); at += c.length) {
      std::string field = at + c.offset < bytes.size() ? bytes.substr(at + c.offset, c.width) : "";
      field.resize(c.width, '\0');
      expected.push_back(field);
    }
    for (const bool swept : {false, true}) {
      WriteNative(home / "data.kvt", bytes);
      RecordFile file(files, "c:\\data.kvt", c.length);
      std::optional<RecordFile::Sweep> sweep;
      if (swept) sweep.emplace(file);
      file.KeepColumn(c.offset, c.width);
      const RecordColumn& column = file.Column();
      std::vector<std::string> fields;
      for (std::uint32_t k = 1; k <= column.Records(); ++k) fields.emplace_back(column.Field(k));
      EXPECT_EQ(fields, expected) << c.length << " " << c.bytes << (swept ? " swept" : "");
    }
  }
}

TEST_F(RecordFileKeysTest, AForgottenIndexIsReadAfreshAndAFailedWriteForgetsIt) {
  WriteNative(home / "data.kvt", "xAAxxBBx");
  RecordFile file(files, "c:\\data.kvt", 4);
  file.KeepKeys(1, 2);
  EXPECT_EQ(file.RecordsKeyed("BB"), (Records{2}));
  WriteNative(home / "data.kvt", "xBBxxAAx");  // the same file changed beneath the handle
  EXPECT_EQ(file.RecordsKeyed("BB"), (Records{2})) << "memory only, until told";
  file.ForgetKeys();
  EXPECT_EQ(file.RecordsKeyed("BB"), (Records{1}));
  fault_points::Arm(1, fault_points::Action::Fail);
  EXPECT_THROW(file.Write(1, "xCCx"), FileError);
  fault_points::Disarm();
  WriteNative(home / "data.kvt", "xCCxxAAx");
  EXPECT_EQ(file.RecordsKeyed("CC"), (Records{1})) << "a failed write leaves the disk unknown: read afresh";
}

}  // namespace
}  // namespace kvt::fs_test

namespace kvt::fs_test {
namespace {

// A start sweeps the student file, closes it and sweeps it again: the
// second sweep takes the first one's copy instead of reading the file, but
// only while the file is unchanged; any change in between is read.
TEST_F(RecordFileSweepTest, ASweepAfterAReopeningTakesTheLastCopyOnlyOfAnUnchangedFile) {
  struct Row {
    const char* between;
    std::function<void()> change;
    std::string after;
  } rows[] = {
      {"nothing", [] {}, "aaaabbbb"},
      {"another handle writes a record",
       [&] {
         RecordFile other(files, "c:\\data.kvt", 4);
         other.Write(2, "BBBB");
       },
       "aaaaBBBB"},
      {"a write in place to another file",
       [&] {
         WriteNative(home / "other.kvt", "oooo");
         RecordFile other(files, "c:\\other.kvt", 4);
         other.Write(1, "OOOO");
       },
       "aaaabbbb"},
      {"the file replaced whole", [&] { ReplaceFile(files, "c:\\data.kvt", "ccccdddd"); }, "ccccdddd"},
      {"another program writes it in place", [&] { WriteNative(home / "data.kvt", "eeeeffff"); }, "eeeeffff"},
      {"copied over", [&] {
         WriteNative(home / "copy.kvt", "gggghhhh");
         files.Copy("c:\\copy.kvt", "c:\\data.kvt");
       },
       "gggghhhh"},
  };
  for (const Row& row : rows) {
    WriteNative(home / "data.kvt", "aaaabbbb");
    RecordFile file(files, "c:\\data.kvt", 4);
    {
      const RecordFile::Sweep sweep(file);
      EXPECT_EQ(file.Read(1), "aaaa") << row.between;
    }
    file.Close();
    row.change();
    const std::size_t reads = RecordFile::WholeReads();
    file = RecordFile(files, "c:\\data.kvt", 4);
    const RecordFile::Sweep sweep(file);
    EXPECT_EQ(file.Read(1) + file.Read(2), row.after) << row.between;
    EXPECT_EQ(RecordFile::WholeReads() - reads, std::string(row.between) == "nothing" ? 0u : 1u) << row.between;
  }
}

}  // namespace
}  // namespace kvt::fs_test
