// The rescue copy every start keeps: commas leave the names, restart dates
// without entries are cleared once, stations that do not publish keep no
// copy, a compacted file left by a repair is taken over first.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/StudentRecord.h"
#include "tests/support/FaultRun.h"
#include "core/records/OpenFiles.h"
#include "platform/fs/RecordFile.h"
#include "startup/repairs/RecoveryFiles.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

using test::Marker;
using test::Student;

StudentRecord WithRestart(const std::string& name, const std::string& id) {
  StudentRecord r = Student(name, id);
  r.SetRestartSince("BC");
  return r;
}

class RecoveryFilesTest : public ::testing::Test {
 protected:
  std::string Run() { return folder.Run([&] { PrepareRecoveryFiles(t.s()); }); }
  std::vector<StudentRecord> Rescue() { return test::ReadRecords(t, "SafeNet.bkp"); }
  std::vector<std::string> MasterLog() { return t.LinesIfAny(t.s().BasePath() + "Master.kvt21.log"); }

  test::TestState t;
  test::DataFolder folder{t};
};

TEST(NameWithoutCommas, EveryCommaLeavesAndBlanksFillTheEnd) {
  struct Row {
    std::string name, expected;
  };
  for (const Row& row : {Row{"Smith, John                 ", "Smith John                  "},
                         Row{"Lee,, Ann,                  ", "Lee Ann                     "},
                         Row{"Doe John                    ", "Doe John                    "},
                         Row{",,,,,,,,,,,,,,,,,,,,,,,,,,,,", std::string(28, ' ')}}) {
    EXPECT_EQ(NameWithoutCommas(row.name), row.expected) << row.name;
  }
}

TEST_F(RecoveryFilesTest, APublisherKeepsARescueCopyOfTheFileWithoutCommas) {
  t.s().core.sharing.NetUserStatus = "publish";
  folder.Write({Student("Lee,, Ann", "1"), Student("Smith, John", "2"), Marker()});
  t.Write("SafeNet.bkp", "an old rescue copy");
  EXPECT_EQ(Run(), "");
  const std::vector<StudentRecord> file = folder.Records();
  EXPECT_EQ(test::Names(file), (std::vector<std::string>{"Lee Ann", "Smith John", "zzz zzz"}));
  EXPECT_EQ(file[1].Name(), "Smith John" + std::string(18, ' '));
  EXPECT_EQ(t.Read("SafeNet.bkp"), t.Read("maindata.dat"));
  EXPECT_TRUE(folder.told.empty());
}

TEST_F(RecoveryFilesTest, OnlyAStationThatPublishesOrWorksAloneKeepsARescueCopy) {
  struct Row {
    const char* status;
    bool keeps;
  };
  for (const Row& row : {Row{"", true}, Row{"Publish", true}, Row{"Subscriber", false}, Row{"Contributor", false},
                         Row{"Edit", false}}) {
    t.s().core.sharing.NetUserStatus = row.status;
    folder.Write({Student("Smith, John", "2"), Marker()});
    t.Write("SafeNet.bkp", "an old rescue copy");
    EXPECT_EQ(Run(), "") << row.status;
    EXPECT_EQ(t.Exists("SafeNet.bkp"), row.keeps) << row.status;
    // The comma goes with the copy pass only.
    EXPECT_EQ(folder.Records()[0].NameTrimmed(), row.keeps ? "Smith John" : "Smith, John") << row.status;
  }
}

TEST_F(RecoveryFilesTest, ARestartDateWithoutEntriesClearsEveryRestartDateDownToTheEndMarker) {
  StudentRecord withEntries = Student("Best Bo", "2");
  withEntries.SetRestartSince("BD");
  withEntries.SetHistory("BBXaa1B ");
  folder.Write({Student("Abel Ann", "1"), withEntries, WithRestart("Cole Cy", "3"), Marker(),
                WithRestart("Zed Zoe", "9")});
  EXPECT_EQ(Run(), "");
  const std::vector<StudentRecord> file = folder.Records();
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(file[k].RestartSince(), "--") << k;
  EXPECT_EQ(file[1].History(), withEntries.History());
  EXPECT_EQ(t.Read("SafeNet.bkp"), t.Read("maindata.dat")) << "the copy holds the whole file";
}

// The clearing stops at the first deleted record; one more behind it is
// not cleared by a second clearing in the same start, it is told.
TEST_F(RecoveryFilesTest, TheClearingRunsOnceAStartAndWhatItLeavesIsToldAndLogged) {
  folder.Write({WithRestart("Abel Ann", "1"), Marker(), WithRestart("Cole Cy", "3"), WithRestart("Dunn Di", "4"),
                Marker()});
  EXPECT_EQ(Run(), "");
  const std::vector<StudentRecord> file = folder.Records();
  EXPECT_EQ(file[0].RestartSince(), "--");
  EXPECT_EQ(file[2].RestartSince(), "BC");
  EXPECT_EQ(file[3].RestartSince(), "BC");
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_NE(folder.told[0].find("down to record 2"), std::string::npos) << folder.told[0];
  EXPECT_NE(folder.told[0].find("record 3 (Cole Cy)"), std::string::npos) << folder.told[0];
  const std::vector<std::string> log = MasterLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("2 more behind it were kept"), std::string::npos) << log[0];
  EXPECT_EQ(Rescue().size(), 5u);
  EXPECT_EQ(Rescue()[2].RestartSince(), "BC");
}

TEST_F(RecoveryFilesTest, ACompactedFileLeftByARepairTakesTheStudentFilesPlaceFirst) {
  folder.Write({Student("Abel Ann", "1"), Marker(), Marker()});
  t.Write("fixdata.dat", test::RecordBytes({Student("Abel Ann", "1"), Student("Best, Bo", "2"), Marker()}));
  EXPECT_EQ(Run(), "");
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  EXPECT_EQ(test::Names(folder.Records()), (std::vector<std::string>{"Abel Ann", "Best Bo", "zzz zzz"}));
  EXPECT_EQ(t.s().core.StudentCount, 3u);
}

// A student file the start found damaged never becomes the rescue copy:
// the copy made before is the whole one the opening offers.
TEST_F(RecoveryFilesTest, ADamagedStudentFileLeavesTheRescueCopyAsItWas) {
  t.s().core.sharing.NetUserStatus = "publish";
  const std::string whole = test::RecordBytes({Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()});
  const std::string students = test::RecordBytes({Student("Abel Ann", "1"), Student("Best Bo", "2")});
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : {Case{"cut mid-record", whole.substr(0, StudentRecord::kLength + 50)},
                        Case{"cut on a record boundary", students},
                        Case{"cut to less than one record", whole.substr(0, 40)}}) {
    SCOPED_TRACE(c.what);
    folder.Write({});
    t.Write("maindata.dat", c.bytes);
    t.Write("SafeNet.bkp", whole);
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(t.Read("SafeNet.bkp"), whole);
    EXPECT_EQ(t.Read("maindata.dat"), c.bytes) << "nothing rewritten before the opening looks";
  }
}

// A write that fails (a full disk, a share gone) is told with the file,
// its folder and what to do, and the start goes on with the old copy.
TEST_F(RecoveryFilesTest, ARescueCopyThatCannotBeWrittenIsToldAndTheStartGoesOn) {
  t.s().core.sharing.NetUserStatus = "publish";
  folder.Write({Student("Abel Ann", "1"), Marker()});
  t.Write("SafeNet.bkp", "the copy before");
  t.s().startup.StartUpLogOn = false;  // each trace line would be a point of its own
  std::uint64_t n = 1;
  for (; test::FailsAtFaultPoint(n, [&] { EXPECT_EQ(Run(), ""); }); ++n) {
    if (folder.told.empty()) {
      // A point past the copy's rename (the folder's sync) changes nothing.
      EXPECT_EQ(t.Read("SafeNet.bkp"), t.Read("maindata.dat")) << "point " << n;
      continue;
    }
    ASSERT_EQ(folder.told.size(), 1u) << "point " << n;
    EXPECT_NE(folder.told[0].find("Error 71: Disk not ready while writing c:\\kvt\\kvt21\\"), std::string::npos)
        << folder.told[0];
    EXPECT_NE(folder.told[0].find("KVT goes on"), std::string::npos) << folder.told[0];
    const std::string rescue = t.Read("SafeNet.bkp");
    EXPECT_TRUE(rescue == "the copy before" || rescue == t.Read("maindata.dat")) << "point " << n;
    folder.told.clear();
  }
  EXPECT_GT(n, 1u);
}

// A link is named as a link, not blamed on rights, and its target is not read.
TEST_F(RecoveryFilesTest, AStudentFileThatIsALinkEndsTheProgramNamingTheLink) {
  folder.Write({Student("Abel Ann", "1"), Marker()});
  std::filesystem::rename(t.DataFolder() / "maindata.dat", t.DataFolder() / "real.dat");
  std::filesystem::create_symlink(t.DataFolder() / "real.dat", t.DataFolder() / "maindata.dat");
  EXPECT_NE(Run(), "");
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_NE(folder.told[0].find("link"), std::string::npos) << folder.told[0];
  EXPECT_NE(folder.told[0].find("c:\\kvt\\kvt21\\maindata.dat"), std::string::npos) << folder.told[0];
  EXPECT_EQ(folder.told[0].find("rights"), std::string::npos) << folder.told[0];
  EXPECT_FALSE(t.Exists("SafeNet.bkp"));
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// A start that finds the copy already holding the file writes nothing: the
// copy stays the same file on disk. Any difference, in bytes or length,
// makes a new one.
TEST_F(RecoveryFilesTest, ACopyAlreadyHoldingTheFileIsNotWrittenAgain) {
  folder.Write({Student("Lee Ann", "1"), Student("Smith John", "2"), Marker()});
  EXPECT_EQ(Run(), "");
  const std::filesystem::path copy = t.DataFolder() / "SafeNet.bkp";
  // A rewrite renames a new file into place: another inode.
  const auto inode = [&] {
    struct stat info {};
    return ::stat(copy.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  const ino_t first = inode();
  ASSERT_NE(first, ino_t{0});
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(inode(), first) << "the same bytes: not replaced";
  std::string changed = t.Read("SafeNet.bkp");
  changed[300] = changed[300] == 'x' ? 'y' : 'x';
  for (const std::string& stale : {changed, t.Read("maindata.dat") + std::string(256, ' '), std::string()}) {
    t.Write("SafeNet.bkp", stale);
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(t.Read("SafeNet.bkp"), t.Read("maindata.dat")) << stale.size();
  }
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// The opening after the rescue copy takes the copy's pass instead of
// reading the student file again (extend.dat it reads), and reads it
// afresh once anything changed it in between.
TEST_F(RecoveryFilesTest, TheOpeningAfterTheRescueCopyReadsTheStudentFileOnlyWhenItChanged) {
  for (const bool changed : {false, true}) {
    folder.Write({Student("Lee Ann", "1"), Student("Smith John", "2"), Marker()});
    EXPECT_EQ(Run(), "");
    if (changed) folder.Write({Student("Lee Ann", "1"), Student("Moss Kim", "3"), Student("Smith John", "2"), Marker()});
    const std::size_t reads = RecordFile::WholeReads();
    folder.Run([&] { OpenFiles(t.s()); });
    EXPECT_EQ(RecordFile::WholeReads() - reads, changed ? 2u : 1u) << changed;
    EXPECT_EQ(t.s().core.studentFile.ReadAllRecords(), t.Read("maindata.dat")) << changed;
  }
}

}  // namespace
}  // namespace kvt
