/*
 * Checks how names are matched and ordered, then how FileSystem lists, descends into and deletes
 * by those rules. The first two tests call the name functions directly and touch no disk. The
 * others use ListTest, whose constructor fills the Data folder of drive c: with native calls, so
 * the listings are checked against names FileSystem did not write itself. Each test gets a fixture
 * and temporary folder of its own, so the links it plants and the files it kills do not reach the
 * next one.
 */
#include "FsTestSupport.h"

#include <map>

namespace kvt::fs_test {
namespace {

using Names = std::vector<std::string>;

TEST(WildcardMatch, DosRules) {
  // A pattern must use up the whole name: "*a" fails on "bab" because a 'b' is left over. A dot in
  // the pattern needs its own dot in the name, so "maindata.*.kvt21" refuses "maindata.kvt21":
  // "maindata." takes the only dot and ".kvt21" finds none. The exceptions are the endings ".*"
  // and "*.*", which also accept a name without an extension.
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.req", "a.req", true},
      {"*.req", "A.REQ", true},
      {"*.req", "a.req.bak", false},
      {"*.req", "req", false},
      {"name.*", "name.txt", true},
      {"name.*", "NAME", true},  // DOS: "name.*" also matches no extension
      {"name.*", "names.txt", false},
      {"name.*", "name.a.b", true},
      {"maindata.*.kvt21", "MainData.3.kvt21", true},
      {"maindata.*.kvt21", "maindata.12.b.kvt21", true},
      {"maindata.*.kvt21", "maindata.kvt21", false},
      {"maindata.*.kvt21", "maindata.3.kvt20", false},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"?.txt", ".txt", false},
      {"*", "anything.x", true},
      {"*.*", "noextension", true},
      {"*.*", "a.b", true},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "abc", true},
      {"a*b*c", "aXbY", false},
      {"*a", "bab", false},
      {"*b", "bab", true},
      {"site.dat", "SITE.DAT", true},
      {"site.dat", "site.da", false},
      {"", "", true},
      {"", "x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
  }
}

TEST(NameOrder, FoldsLettersOnly) {
  EXPECT_TRUE(NamesEqual("Site.DAT", "site.dat"));
  EXPECT_FALSE(NamesEqual("site.dat", "site.da"));
  // 0xC9 and 0xE9 differ by 0x20, just as 'A' and 'a' do, so a fold that shifted bytes beyond A to
  // Z would wrongly make these equal.
  EXPECT_FALSE(NamesEqual("\xc9t\xe9", "\xe9t\xe9"));  // accented bytes stay themselves
  EXPECT_TRUE(NameLess("apple", "Banana"));
  EXPECT_TRUE(NameLess("A", "b"));
  EXPECT_FALSE(NameLess("B", "a"));
  EXPECT_TRUE(NameLess("a", "a_"));
  EXPECT_FALSE(NameLess("Z", "_"));  // compared as 'z', which sorts after '_'
}

// Ten files and two folders in Data; the counts in the tests below rest on these numbers, so a
// name added here changes them.
class ListTest : public FsTest {
 protected:
  ListTest() {
    for (const char* name : {"b.req", "A.req", "c.REQ", "a2.req", "notes.txt", "maindata.kvt21",
                             "maindata.1.kvt21", "MAINDATA.2.KVT21", "maindata", "maindata.old"}) {
      WriteNative(home / "Data" / name, "x");
    }
    // A folder whose name fits *.req, to show that the kind of an entry decides as well as its
    // name.
    stdfs::create_directories(home / "Data" / "z.req");
    stdfs::create_directories(home / "Data" / "Archive");
  }
};

TEST_F(ListTest, FilesInCaseInsensitiveNameOrder) {
  // "A.req" comes before "a2.req" because, once the letters are folded, '.' sorts before '2'.
  // Names come back in the spelling they have on disk.
  EXPECT_EQ(files.List("c:\\data\\*.req"), (Names{"A.req", "a2.req", "b.req", "c.REQ"}));
  EXPECT_EQ(files.List("c:\\DATA\\maindata.*.kvt21"), (Names{"maindata.1.kvt21", "MAINDATA.2.KVT21"}));
  EXPECT_EQ(files.List("c:\\data\\maindata.*"),
            (Names{"maindata", "maindata.1.kvt21", "MAINDATA.2.KVT21", "maindata.kvt21", "maindata.old"}));
  EXPECT_EQ(files.List("c:\\data\\NOTES.TXT"), Names{"notes.txt"});
  EXPECT_EQ(files.List("c:\\data\\").size(), 10u);
  EXPECT_EQ(files.List("c:\\data\\*.*").size(), 10u);
}

TEST_F(ListTest, FoldersOnly) {
  EXPECT_EQ(files.List("c:\\data\\*", ListKind::Folders), (Names{"Archive", "z.req"}));
  EXPECT_EQ(files.List("c:\\*.*", ListKind::Folders), Names{"Data"});
  EXPECT_EQ(files.List("c:\\*.*", ListKind::Files), Names{});
}

// Each entry's kind from the listing: only a regular file itself is
// plain; a folder, a link to a file and a link to a folder are not.
TEST_F(ListTest, EntriesWithTheirKindFromTheListingAlone) {
  stdfs::create_symlink(home / "Data" / "notes.txt", home / "Data" / "link.txt");
  stdfs::create_directory_symlink(home / "Data" / "Archive", home / "Data" / "folderlink");
  std::map<std::string, bool> plain;
  for (const FolderEntry& e : files.ListEntries("c:\\data")) plain[e.name] = e.plainFile;
  // Ten files, two folders and the two links: links are listed too, though not as plain files.
  EXPECT_EQ(plain.size(), 14u);
  EXPECT_TRUE(plain.at("notes.txt"));
  EXPECT_TRUE(plain.at("MAINDATA.2.KVT21"));
  EXPECT_FALSE(plain.at("z.req"));
  EXPECT_FALSE(plain.at("link.txt"));
  EXPECT_FALSE(plain.at("folderlink"));
  EXPECT_TRUE(files.ListEntries("c:\\nowhere").empty());
}

// Two levels in one listing: each folder in it holds what ListEntries of
// that folder gives, kinds alike; a link to a folder is no folder and is
// not followed, a file has no entries; the notes folder of a school pass.
TEST_F(ListTest, TwoDeepListsEachFolderAsItsOwnListingWould) {
  WriteNative(home / "Data" / "Archive" / "old.txt", "x");
  stdfs::create_directories(home / "Data" / "Archive" / "inner");
  stdfs::create_directory_symlink(home / "Data" / "Archive", home / "Data" / "folderlink");
  std::map<std::string, ListedFolderEntry> byName;
  // The name is read as the key before the assignment moves the entry's contents out.
  for (ListedFolderEntry& e : files.ListEntriesTwoDeep("c:\\DATA")) byName[e.entry.name] = std::move(e);
  EXPECT_EQ(byName.size(), 13u);
  // Keyed by name, so two listings compare equal whatever order they came in.
  const auto kinds = [](const std::vector<FolderEntry>& entries) {
    std::map<std::string, std::pair<bool, bool>> k;
    for (const FolderEntry& e : entries) k[e.name] = {e.plainFile, e.folder};
    return k;
  };
  const ListedFolderEntry& archive = byName.at("Archive");
  EXPECT_TRUE(archive.entry.folder);
  EXPECT_TRUE(archive.listed);
  EXPECT_EQ(kinds(archive.entries), kinds(files.ListEntries("c:\\data\\archive")));
  // The literal is needed beside the comparison above, which two equally wrong listings would
  // pass.
  EXPECT_EQ(kinds(archive.entries), (std::map<std::string, std::pair<bool, bool>>{{"inner", {false, true}}, {"old.txt", {true, false}}}));
  // An empty folder is still marked listed, which tells it from an entry that was not looked into.
  EXPECT_TRUE(byName.at("z.req").listed);
  EXPECT_TRUE(byName.at("z.req").entries.empty());
  const ListedFolderEntry& link = byName.at("folderlink");
  EXPECT_FALSE(link.entry.folder);
  EXPECT_FALSE(link.entry.plainFile);
  EXPECT_FALSE(link.listed);
  EXPECT_TRUE(link.entries.empty());
  EXPECT_TRUE(byName.at("notes.txt").entry.plainFile);
  EXPECT_FALSE(byName.at("notes.txt").listed);
  EXPECT_TRUE(files.ListEntriesTwoDeep("c:\\nowhere").empty());
  EXPECT_NE(ErrorNumberOf([&] { files.ListEntriesTwoDeep("c:\\data\\notes.txt"); }), 0) << "a file, not a folder";
}

// A folder that cannot be read is told, never listed as empty: a pass
// would take that for a folder without files.
TEST_F(ListTest, AFolderThatCannotBeReadIsAnErrorNotAnEmptyListing) {
  EXPECT_NE(ErrorNumberOf([&] { files.ListEntries("c:\\data\\notes.txt"); }), 0) << "a file, not a folder";
  EXPECT_EQ(ErrorNumberOf([&] { files.ListEntries("c:\\nowhere"); }), 0) << "a missing folder holds nothing";
}

TEST_F(ListTest, RelativePatternsAndMissingFolders) {
  files.ChDir("c:\\data");
  EXPECT_EQ(files.List("*.REQ").size(), 4u);
  // A drive without a backslash after it means that drive's current folder, here c:\data.
  EXPECT_EQ(files.List("c:*.req").size(), 4u);
  EXPECT_EQ(files.List("c:\\nowhere\\*.*"), Names{});
}

TEST_F(ListTest, KillByWildcardDeletesOnlyMatchingFiles) {
  files.Kill("c:\\data\\*.req");
  EXPECT_EQ(files.List("c:\\data\\*.req"), Names{});
  EXPECT_TRUE(files.FolderExists("c:\\data\\z.req"));
  EXPECT_TRUE(files.FileExists("c:\\data\\notes.txt"));
  // The folder z.req still fits the pattern but does not count as a match, so a second Kill finds
  // no file; a missing folder gives a different error.
  EXPECT_EQ(ErrorNumberOf([&] { files.Kill("c:\\data\\*.req"); }), ErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { files.Kill("c:\\nowhere\\*.req"); }), ErrPathNotFound);
}

}  // namespace
}  // namespace kvt::fs_test
