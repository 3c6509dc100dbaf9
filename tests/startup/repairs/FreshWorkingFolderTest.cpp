// RefreshWorkingDirectory: this year's folder rebuilt from the shared
// folder's published set, the present one kept as OLD<KVTDIR>.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "startup/YearNames.h"
#include "startup/newyear/NewYearFolders.h"
#include "startup/repairs/FreshWorkingFolder.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;
using test::Marker;
using test::Student;

// A station whose data folder c:\kvt\kvt21 holds Old Olga, while the shared folder offers New
// Nina. The student names therefore show which folder a maindata.dat came from. folder works on t,
// so t is declared first.
class FreshWorkingFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetYearNames(t.s());
    // The pointer has to name this year's folder, or the refresh is refused.
    t.Write(t.s().BasePath() + "KVTpath.txt", "c:\\kvt\\kvt21\r\n");
    folder.Write({Student("Old Olga", "1"), Marker()});
    t.Write("sharing.txt", "\"Publish\",\"c:\\shared\"\r\n");
    t.Write("myid.txt", "STATION1\r\n");
    // Private stays empty and Notes gets a file, so the tests can see that both a bare folder and
    // one with contents reach the new folder.
    fs::create_directories(t.DataFolder() / "Private");
    fs::create_directories(t.DataFolder() / "Notes");
    t.Write("Notes\\1.txt", "a note");
    fs::create_directories(t.root() / "shared");
    Publish("maindata.BM3.kvt21", {Student("New Nina", "2"), Marker()});
    // An older student file lies beside the right one; taking it would put Stale Sam into the new
    // folder.
    Publish("maindata.BM2.kvt21", {Student("Stale Sam", "3"), Marker()});
    for (const char* name : {"extend", "teacher", "kvt", "site"}) {
      t.Write(std::string("c:\\shared\\") + name + ".kvt21", std::string("published ") + name);
    }
    // The first line is the stamp of the current student file, here BM3.
    t.Write("c:\\shared\\pubseq.dat", "BM3\r\n08-09-21\r\n");
    // The refresh asks before it starts, and this is the answer unless a test sets another.
    folder.answers = {ui::MsgResult::Yes};
  }
  void Publish(const std::string& name, const std::vector<StudentRecord>& records) {
    t.Write("c:\\shared\\" + name, test::RecordBytes(records));
  }
  // An empty result means the refresh returned and the program goes on; any text means the program
  // was ended.
  std::string Run() { return folder.Run([&] { RefreshWorkingDirectory(t.s()); }); }
  std::vector<std::string> StudentsIn(const std::string& file) { return test::Names(test::ReadRecords(t, file)); }

  test::TestState t;
  test::DataFolder folder{t};
};

// Letters are compared before numbers, and numbers by value: BM12 beats BM3, though it sorts first
// as text, and AZ40 loses in spite of its 40. A file of another year or without a stamp is not
// chosen.
TEST(NewestPublishedStudentFile, TheOnePubseqNamesElseTheNewestStamp) {
  const std::vector<std::string> names = {"maindata.BM12.kvt21", "maindata.BM3.kvt21", "maindata.AZ40.kvt21",
                                          "maindata.CA1.kvt20", "maindata.kvt21"};
  struct Row {
    std::string stamp, expected;
  };
  // The stamp bm3 finds its file in spite of the small letters. BZ1 names no file in the list, so
  // the newest one is taken, as with an empty stamp.
  for (const Row& row : {Row{"", "maindata.BM12.kvt21"}, Row{"bm3", "maindata.BM3.kvt21"},
                         Row{"BZ1", "maindata.BM12.kvt21"}}) {
    EXPECT_EQ(NewestPublishedStudentFile(names, row.stamp, "kvt21"), row.expected) << row.stamp;
  }
  // With only another year's file there is nothing to choose, and the result is empty.
  EXPECT_EQ(NewestPublishedStudentFile({"maindata.CA1.kvt20"}, "", "kvt21"), "");
}

// The new folder combines two sources: the published files, renamed from .kvt21 to .dat, and the
// station's own files and subfolders.
TEST_F(FreshWorkingFolderTest, TheFolderIsRebuiltFromThePublishedSetAndTheOldOneKept) {
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(StudentsIn("c:\\kvt\\kvt21\\maindata.dat"), (std::vector<std::string>{"New Nina", "zzz zzz"}));
  EXPECT_EQ(t.Read("c:\\kvt\\kvt21\\site.dat"), "published site");
  EXPECT_EQ(t.Read("c:\\kvt\\kvt21\\pubseq.dat"), "BM3\r\n08-09-21\r\n");
  EXPECT_EQ(t.Read("c:\\kvt\\kvt21\\MyID.txt"), "STATION1\r\n");
  EXPECT_TRUE(t.Exists("c:\\kvt\\kvt21\\sharing.txt"));
  EXPECT_EQ(t.Read("c:\\kvt\\kvt21\\Notes\\1.txt"), "a note");
  EXPECT_TRUE(t.s().fs.FolderExists("c:\\kvt\\kvt21\\Private"));
  EXPECT_EQ(StudentsIn("c:\\kvt\\OLDkvt21\\maindata.dat"), (std::vector<std::string>{"Old Olga", "zzz zzz"}));
  // Notes is in the new folder and no longer in the old one, so subfolders are moved over and not
  // copied.
  EXPECT_FALSE(t.s().fs.FolderExists("c:\\kvt\\OLDkvt21\\Notes"));
  // Neither the folder used for building nor the marker of a fresh set may remain once the refresh
  // is complete.
  EXPECT_FALSE(t.s().fs.FolderExists("c:\\kvt\\kvt21.fresh"));
  EXPECT_FALSE(t.Exists(std::string("c:\\kvt\\kvt21\\") + kFreshSetMarker));
  EXPECT_EQ(t.Lines("c:\\shared\\PubLog.kvt21.txt"),
            (std::vector<std::string>{"9/15/2021 10:15:00 AM - User Not Full Net is creating a fresh working directory."}));
  // The program goes on working in the data folder, so the current folder must be the rebuilt one
  // at the end.
  EXPECT_EQ(t.s().fs.CurDir(), "c:\\kvt\\kvt21");
}

TEST_F(FreshWorkingFolderTest, NoKeepsThePresentFolder) {
  folder.answers = {ui::MsgResult::No};
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(StudentsIn("c:\\kvt\\kvt21\\maindata.dat"), (std::vector<std::string>{"Old Olga", "zzz zzz"}));
  EXPECT_FALSE(t.s().fs.FolderExists("c:\\kvt\\OLDkvt21"));
}

TEST_F(FreshWorkingFolderTest, AnOldFolderThatCannotBeDeletedEndsTheProgramAndLeavesTheDataFolder) {
  // A subfolder inside the old folder is what keeps it from being deleted here.
  fs::create_directories(t.root() / "kvt" / "OLDkvt21" / "held");
  t.Write("c:\\kvt\\OLDkvt21\\maindata.dat", "older");
  EXPECT_NE(Run(), "");
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_EQ(folder.told[0], "Attempt to delete folderc:\\kvt\\OLDkvt21 has failed. Please delete it manually");
  EXPECT_EQ(t.Lines(t.s().BasePath() + "Master.kvt21.log"),
            (std::vector<std::string>{"9/15/2021 10:15:00 AM - Attempt to delete folderc:\\kvt\\OLDkvt21 has failed. "
                                      "User was asked to delete it manually"}));
  // The present folder is still in its place, because the old one has to be out of the way before
  // it can take that name.
  EXPECT_EQ(StudentsIn("c:\\kvt\\kvt21\\maindata.dat"), (std::vector<std::string>{"Old Olga", "zzz zzz"}));
  EXPECT_FALSE(t.Exists("c:\\kvt\\OLDkvt21\\maindata.dat")) << "its files are deleted all the same";
}

TEST_F(FreshWorkingFolderTest, APublishedSetThatCannotBeCopiedLeavesTheDataFolderAsItWas) {
  // One missing file of the set is enough to fail the whole refresh, even though the student file
  // could be copied.
  fs::remove(t.root() / "shared" / "extend.kvt21");
  EXPECT_NE(Run(), "");
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_EQ(folder.told[0], "We were not able to refresh your working directory. Try restarting your computer.");
  EXPECT_EQ(StudentsIn("c:\\kvt\\kvt21\\maindata.dat"), (std::vector<std::string>{"Old Olga", "zzz zzz"}));
  // No OLD folder is left behind, so a failed copy does not leave the station with its data folder
  // moved aside.
  EXPECT_FALSE(t.s().fs.FolderExists("c:\\kvt\\OLDkvt21"));
}

// The three values are no folder, a relative path and the data folder itself. Each is refused with
// a message, but the program goes on, unlike after a failed copy.
TEST_F(FreshWorkingFolderTest, ASharedFolderThatIsNoFolderOfItsOwnChangesNothing) {
  for (const char* shared : {"", "..\\shared", "c:\\kvt\\kvt21"}) {
    t.Write("sharing.txt", std::string("\"Publish\",\"") + shared + "\"\r\n");
    EXPECT_EQ(Run(), "") << shared;
    ASSERT_FALSE(folder.told.empty());
    // The messages of all rounds pile up in told, so the latest one is read.
    EXPECT_NE(folder.told.back().find("A fresh working directory cannot be made"), std::string::npos);
    EXPECT_FALSE(t.s().fs.FolderExists("c:\\kvt\\OLDkvt21")) << shared;
    EXPECT_FALSE(t.s().fs.FolderExists("c:\\kvt\\kvt21.fresh")) << shared;
  }
}

TEST_F(FreshWorkingFolderTest, OnlyThisYearsFolderIsRefreshed) {
  // The first pointer is another year's folder, the second has kvt21 in the middle of the path and
  // not at its end, and the third ends in kvt21 but lies outside c:\kvt. Name and place must both
  // be right.
  for (const char* pointer : {"c:\\kvt\\kvt20", "c:\\kvt21\\data", "c:\\other\\kvt21"}) {
    t.Write(t.s().BasePath() + "KVTpath.txt", std::string(pointer) + "\r\n");
    EXPECT_EQ(Run(), "") << pointer;
    ASSERT_FALSE(folder.told.empty());
    EXPECT_NE(folder.told.back().find("only be made for this year's folder kvt21"), std::string::npos);
    EXPECT_FALSE(t.s().fs.FolderExists("c:\\kvt\\OLDkvt21")) << pointer;
  }
}

}  // namespace
}  // namespace kvt
