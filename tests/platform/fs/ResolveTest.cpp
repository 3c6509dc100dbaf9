/*
 * Checks how DOS-style paths turn into native ones on a disk that tells upper from lower case.
 * Each test plants entries natively under home, which stands behind drive c:, then asks for them
 * through files in another case and compares the native path, the contents or the error number.
 * Natively planted entries keep their exact spelling, so a lookup that merely echoed its input
 * would show at once.
 */
#include "FsTestSupport.h"

#include <sys/stat.h>

#include "platform/fs/TextFile.h"

namespace kvt::fs_test {
namespace {

using ResolveTest = FsTest;

TEST_F(ResolveTest, EveryComponentMatchesWithoutRegardToCase) {
  WriteNative(home / "KVT" / "Kvt21" / "Site.DAT", "school");
  EXPECT_EQ(files.Resolve("c:\\kvt\\KVT21\\site.dat"), home / "KVT" / "Kvt21" / "Site.DAT");
  EXPECT_TRUE(files.FileExists("c:\\kvt\\kvt21\\SITE.dat"));
  // A trailing backslash is accepted. The next line has a real name resolve but still answers
  // false, since that name is a file.
  EXPECT_TRUE(files.FolderExists("C:\\kVt\\kvt21\\"));
  EXPECT_FALSE(files.FolderExists("c:\\kvt\\kvt21\\site.dat"));
  EXPECT_EQ(ReadAll(files, "c:\\kvt\\kvt21\\site.dat"), "school");
  files.ChDir("c:\\kvt\\KVT21");
  EXPECT_EQ(files.CurDir(), "c:\\KVT\\Kvt21");  // the spelling on disk
}

TEST_F(ResolveTest, ExactSpellingWinsOverOtherCases) {
  // Three names differing only in case must coexist here, so this needs a case-sensitive file
  // system.
  WriteNative(home / "site.dat", "lower");
  WriteNative(home / "SITE.DAT", "upper");
  WriteNative(home / "Site.Dat", "mixed");
  EXPECT_EQ(ReadAll(files, "site.dat"), "lower");
  EXPECT_EQ(ReadAll(files, "SITE.DAT"), "upper");
  EXPECT_EQ(ReadAll(files, "Site.Dat"), "mixed");
  // No exact match: the spelling that sorts first byte-wise, every time.
  EXPECT_EQ(files.Resolve("sItE.dAt"), home / "SITE.DAT");
}

TEST_F(ResolveTest, MissingComponentsKeepTheGivenSpelling) {
  stdfs::create_directories(home / "KVT");
  // Resolving does not fail on a missing folder. KVT is found and takes the disk's spelling, and
  // from New onward the given text is kept.
  EXPECT_EQ(files.Resolve("c:\\kvt\\New\\File.TXT"), home / "KVT" / "New" / "File.TXT");
}

TEST_F(ResolveTest, AFileNamedLikeAFolderIsNotAFolder) {
  WriteNative(home / "kvt", "a file");
  EXPECT_EQ(ErrorNumberOf([&] { files.ChDir("c:\\KVT"); }), ErrPathNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { ReadAll(files, "c:\\kvt\\site.dat"); }), ErrPathNotFound);
}

TEST_F(ResolveTest, NewFilesTakeTheExistingSpelling) {
  WriteNative(home / "Notes.txt", "old");
  WriteAll(files, "c:\\NOTES.TXT", "new");
  // One entry in the listing proves that no NOTES.TXT was made beside Notes.txt.
  EXPECT_EQ(files.List("c:\\*.*"), std::vector<std::string>{"Notes.txt"});
  EXPECT_EQ(ReadNative(home / "Notes.txt"), "new");
  EXPECT_EQ(files.ForWriting("notes.TXT"), home / "Notes.txt");
  EXPECT_EQ(files.ForWriting("other.TXT"), home / "other.TXT");
}

// FileExists answers from the resolving walk's own look at the name: each
// kind of entry, looked at twice (the second time through the kept
// folder), and a change made behind the program's back seen at once.
TEST_F(ResolveTest, FileExistsTellsEachKindOfEntryAndSeesChangesAtOnce) {
  WriteNative(home / "kvt" / "plain.dat", "x");
  WriteNative(root / "outside" / "target.dat", "y");
  stdfs::create_directories(home / "kvt" / "folder");
  stdfs::create_symlink(root / "outside" / "target.dat", home / "kvt" / "link.dat");
  stdfs::create_symlink(root / "outside" / "target.dat", root / "outside" / "native-link.dat");
  stdfs::create_symlink(root / "outside" / "gone.dat", root / "outside" / "dangling.dat");
  ASSERT_EQ(::mkfifo((home / "kvt" / "fifo.dat").c_str(), 0600), 0);
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {"c:\\kvt\\plain.dat", true},
      {"c:\\KVT\\PLAIN.DAT", true},
      {"c:\\kvt\\folder", false},
      {"c:\\kvt\\link.dat", false},  // a link below a drive is refused
      {"c:\\kvt\\fifo.dat", false},
      {"c:\\kvt\\absent.dat", false},
      {"c:\\nowhere\\absent.dat", false},
      {(root / "outside" / "native-link.dat").string(), true},  // outside the drives, followed
      {(root / "outside" / "dangling.dat").string(), false},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) EXPECT_EQ(files.FileExists(c.path), c.exists) << c.path << ", round " << round;
  }
  // Both changes bypass files, so nothing tells the kept folder about them. absent.dat has just
  // been answered false twice and plain.dat true twice, so a remembered answer would fail here.
  WriteNative(home / "kvt" / "absent.dat", "made by another station");
  stdfs::remove(home / "kvt" / "plain.dat");
  EXPECT_TRUE(files.FileExists("c:\\kvt\\absent.dat"));
  EXPECT_FALSE(files.FileExists("c:\\kvt\\plain.dat"));
}

}  // namespace
}  // namespace kvt::fs_test
