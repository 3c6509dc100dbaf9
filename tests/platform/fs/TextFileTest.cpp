/*
 * Checks reading, writing and replacing whole text files through DOS-style paths. Line splitting
 * is tested on plain strings, while the rest plants or reads bytes natively, so that the layer's
 * own reading cannot hide a fault in its writing. The replace tests follow one path: new contents
 * go to a work file beside the target, which then takes the target's name, so leftovers under the
 * work name matter as much as the target. Later tests cover comparing a file with bytes in memory
 * and what survives a power cut.
 */
#include "FsTestSupport.h"
#include "platform/fs/TextFile.h"
#include "tests/support/PowerCut.h"

namespace kvt::fs_test {
namespace {

using Lines = std::vector<std::string>;
using TextFileTest = FsTest;

TEST(SplitLines, CrLfLfAndCr) {
  // A line end closes a line and does not open another, so "a\r\nb\r\n" gives two lines and an
  // empty string none. CR followed by LF counts once: "a\r\r\n" is a lone CR and then a CR LF,
  // giving "a" and an empty line. The row with a NUL byte states its length, 5, because the
  // literal would otherwise stop at the NUL.
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
      {"a\r\r\n", {"a", ""}},
      {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
      {"caf\xe9\r\n", {"caf\xe9"}},
      {"a\r\n\nb\r", {"a", "", "b"}},
      {"\ra\r\rb\r\n", {"", "a", "", "b"}},
      {"a\r\n\r", {"a", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
    // Both splitters must agree on every row. The views are copied into strings only to compare
    // them with the expected lines.
    const std::vector<std::string_view> views = SplitLineViews(c.bytes);
    EXPECT_EQ(Lines(views.begin(), views.end()), c.lines) << c.bytes;
  }
}

TEST_F(TextFileTest, WritesEndEveryLineWithCrLf) {
  // The byte \xe9 must reach the disk and come back unchanged, with no conversion of character
  // sets.
  WriteLines(files, "c:\\list.txt", {"one", "", "caf\xe9"});
  EXPECT_EQ(ReadNative(home / "list.txt"), "one\r\n\r\ncaf\xe9\r\n");
  EXPECT_EQ(ReadLines(files, "c:\\LIST.TXT"), (Lines{"one", "", "caf\xe9"}));
  // Shorter contents must cut the file, or the tail of the earlier three lines would remain.
  WriteLines(files, "c:\\list.txt", {"short"});
  EXPECT_EQ(ReadNative(home / "list.txt"), "short\r\n");
}

TEST_F(TextFileTest, AppendCreatesThenAppends) {
  AppendLine(files, "c:\\log.txt", "first");
  AppendLine(files, "c:\\LOG.TXT", "second");
  EXPECT_EQ(ReadNative(home / "log.txt"), "first\r\nsecond\r\n");
}

TEST_F(TextFileTest, ReadErrors) {
  stdfs::create_directories(home / "folder");
  EXPECT_EQ(ErrorNumberOf([&] { ReadLines(files, "c:\\gone.txt"); }), ErrFileNotFound);
  // The error tells which part is missing: the last name gives file not found, a folder before it
  // path not found. A folder standing where a file is wanted gives an access error, for reading
  // and writing alike.
  EXPECT_EQ(ErrorNumberOf([&] { ReadAll(files, "c:\\nowhere\\x.txt"); }), ErrPathNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { ReadAll(files, "c:\\folder"); }), ErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { WriteAll(files, "c:\\nowhere\\x.txt", "x"); }), ErrPathNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { WriteAll(files, "c:\\folder", "x"); }), ErrPathFileAccess);
}

TEST_F(TextFileTest, ReplaceFileSwapsContentsAndLeavesNoWorkFile) {
  WriteNative(home / "SITE.DAT", "old");
  ReplaceLines(files, "c:\\site.dat", {"new", "lines"});
  EXPECT_EQ(ReadNative(home / "SITE.DAT"), "new\r\nlines\r\n");
  EXPECT_EQ(files.List("c:\\*.*"), Lines{"SITE.DAT"});
}

TEST_F(TextFileTest, ReplaceFileKeepsTheOldFileUnderOld) {
  WriteNative(home / "maindata.kvt21", "version 1");
  // The kept name swaps the extension instead of adding to it: maindata.kvt21 becomes
  // maindata.old.
  ReplaceFile(files, "c:\\maindata.kvt21", "version 2", ".new", true);
  EXPECT_EQ(ReadNative(home / "maindata.kvt21"), "version 2");
  EXPECT_EQ(ReadNative(home / "maindata.old"), "version 1");
  // By now maindata.old exists, so the second replace must overwrite it. Only one earlier version
  // is kept.
  ReplaceFile(files, "c:\\maindata.kvt21", "version 3", ".new", true);
  EXPECT_EQ(ReadNative(home / "maindata.old"), "version 2");
  EXPECT_EQ(ReadNative(home / "maindata.kvt21"), "version 3");
  EXPECT_EQ(files.List("c:\\*.*"), (Lines{"maindata.kvt21", "maindata.old"}));
  // A first write has no old file to keep.
  ReplaceFile(files, "c:\\fresh.dat", "x", ".new", true);
  EXPECT_FALSE(files.FileExists("c:\\fresh.old"));
}

TEST_F(TextFileTest, CrashBeforeTheRenameLeavesTheOldFileIntact) {
  WriteNative(home / "site.dat", "intact");
  // A run died after writing (part of) its work file, before the rename.
  WriteNative(home / "site.dat.tmp", "half writ");
  EXPECT_EQ(ReadAll(files, "c:\\site.dat"), "intact");
  // The default work name is the full name plus .tmp, so this replace meets the half-written
  // leftover and must discard its bytes.
  ReplaceFile(files, "c:\\site.dat", "complete");
  EXPECT_EQ(ReadNative(home / "site.dat"), "complete");
  EXPECT_FALSE(stdfs::exists(home / "site.dat.tmp"));
  // A stale work file under another case is taken over too.
  WriteNative(home / "SITE.DAT.TMP", "stale");
  ReplaceFile(files, "c:\\site.dat", "again");
  EXPECT_EQ(ReadNative(home / "site.dat"), "again");
  EXPECT_EQ(files.List("c:\\*.*"), Lines{"site.dat"});
}

TEST_F(TextFileTest, AStaleWorkLinkIsNeverWrittenThrough) {
  WriteNative(home / "site.dat", "old");
  WriteNative(root / "victim.txt", "untouched");
  // The link sits on the very name the replace uses for its work file. Opening it for writing
  // would follow it and overwrite victim.txt.
  stdfs::create_symlink(root / "victim.txt", home / "site.dat.tmp");
  ReplaceFile(files, "c:\\site.dat", "new");
  EXPECT_EQ(ReadNative(root / "victim.txt"), "untouched");
  EXPECT_EQ(ReadNative(home / "site.dat"), "new");
}

TEST_F(TextFileTest, ACopyAsideIsKeptOnceForEachDamage) {
  WriteNative(home / "site.dat", "first damage");
  EXPECT_EQ(KeepCopyAside(files, "c:\\site.dat", "20210915"), "c:\\site.dat.20210915");
  EXPECT_EQ(KeepCopyAside(files, "c:\\site.dat", "20210915"), "c:\\site.dat.20210915") << "the same bytes again";
  WriteNative(home / "site.dat", "second damage");
  EXPECT_EQ(KeepCopyAside(files, "c:\\site.dat", "20210915"), "c:\\site.dat.20210915-2");
  // The repeat must be matched against the -2 copy as well. Comparing with the first copy alone
  // would add another file at each call.
  EXPECT_EQ(KeepCopyAside(files, "c:\\site.dat", "20210915"), "c:\\site.dat.20210915-2");
  EXPECT_EQ(ReadNative(home / "site.dat.20210915"), "first damage");
  EXPECT_EQ(ReadNative(home / "site.dat.20210915-2"), "second damage");
  EXPECT_EQ(files.List("c:\\site.dat.2*").size(), 2u);
}

TEST_F(TextFileTest, ReplaceFileIntoAMissingFolderFailsCleanly) {
  EXPECT_EQ(ErrorNumberOf([&] { ReplaceFile(files, "c:\\nowhere\\x.dat", "x"); }), ErrPathNotFound);
  stdfs::create_directories(home / "folder");
  // The target is a folder, so the replace must fail and leave that folder standing.
  EXPECT_EQ(ErrorNumberOf([&] { ReplaceFile(files, "c:\\folder", "x"); }), ErrPathFileAccess);
  EXPECT_TRUE(stdfs::is_directory(home / "folder"));
}

}  // namespace
}  // namespace kvt::fs_test

namespace kvt::fs_test {
namespace {

using FileHoldsTest = FsTest;

TEST_F(FileHoldsTest, OnlyTheSameBytesToTheEndHold) {
  const std::string bytes(200000, 'a');  // more than one block
  WriteNative(home / "copy.bkp", bytes);
  EXPECT_TRUE(FileHolds(files, "c:\\copy.bkp", bytes));
  std::string other = bytes;
  // The length stays equal, so only comparing the contents as far as offset 150000 can tell the
  // two apart.
  other[150000] = 'b';
  EXPECT_FALSE(FileHolds(files, "c:\\copy.bkp", other)) << "a byte in a later block";
  EXPECT_FALSE(FileHolds(files, "c:\\copy.bkp", bytes + "a")) << "longer";
  // The file is one byte longer than the 199999 given, and those all match. Stopping at the end of
  // the given bytes would wrongly answer true.
  EXPECT_FALSE(FileHolds(files, "c:\\copy.bkp", bytes.substr(1))) << "shorter";
  EXPECT_FALSE(FileHolds(files, "c:\\missing.bkp", "")) << "a missing file holds nothing, not even no bytes";
}

}  // namespace
}  // namespace kvt::fs_test

namespace kvt::fs_test {
namespace {

// A file synced inside a folder just made is only saved once the folder's
// own name is on the disk: each way of making a folder syncs its parent.
TEST_F(TextFileTest, AFolderMadeStandsAfterAPowerCutWithWhatWasSyncedInIt) {
  // Both makers run the same scenario. Lambdas without captures fit the plain function pointer, so
  // files comes in as an argument.
  const struct {
    const char* name;
    void (*make)(FileSystem&, const std::string&);
  } makers[] = {
      {"MkDir", [](FileSystem& f, const std::string& p) { f.MkDir(p); }},
      {"MakeFolderUnlessThere", [](FileSystem& f, const std::string& p) { MakeFolderUnlessThere(f, p); }},
  };
  for (const auto& maker : makers) {
    const stdfs::path kvt = home / maker.name;
    // This folder exists before the power cut model starts, so the only folder name at risk is the
    // one the maker adds.
    stdfs::create_directories(kvt);
    {
      test::PowerCut power(kvt);
      maker.make(files, std::string("c:\\") + maker.name + "\\Entered Infractions");
      // The replace saves batch.txt within its folder, but the folder's own name lives in kvt. Had
      // the maker not synced kvt, the cut could take the folder away together with the synced
      // file.
      ReplaceFile(files, std::string("c:\\") + maker.name + "\\Entered Infractions\\batch.txt", "line\r\n");
      power.Cut();
    }
    EXPECT_EQ(ReadNative(kvt / "Entered Infractions" / "batch.txt"), "line\r\n") << maker.name;
  }
}

}  // namespace
}  // namespace kvt::fs_test
