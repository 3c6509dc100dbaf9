/*
 * Runs OpenFiles, the start-up step that loads and repairs the data files, on folders filled with
 * small hand-made files. A test writes the files, queues any answers, calls Open, and then
 * compares the records left on disk, the shared core state, the messages told or asked, and the
 * log. Open returns an empty string when the program runs on, or the text it ended with. Messages
 * gather in the folder object over several openings, so a test that opens twice clears them or
 * looks at the last one. Two derived fixtures do the same for teacher.dat and QXalias.dat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/records/DamagedStudentFile.h"
#include "core/services/SchoolMode.h"
#include "core/settings/LevelTitleFile.h"
#include "core/records/OpenFiles.h"
#include "core/services/MasterLog.h"
#include "core/settings/StaffFile.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

using test::Marker;
using test::Student;
using test::Students;
using test::Unwritten;

// The member order matters: folder is built from t, so t has to be declared first and outlives it.
class OpenFilesTest : public ::testing::Test {
 protected:
  std::string Open() { return folder.Run([this] { OpenFiles(t.s()); }); }
  CoreState& core() { return t.s().core; }

  test::TestState t;
  test::DataFolder folder{t};
};

// The field j is both the expected student count and the index of the first end marker, since the
// students fill indexes 0 to j - 1. recordsAfter is the length of the whole file, markers
// included.
struct CountCase {
  const char* what;
  std::vector<StudentRecord> records;
  std::uint32_t j;
  std::size_t recordsAfter;
};

// Whatever follows the last student has to end up as end markers. The zero-filled tail has 3
// students, 1 marker and 5 unwritten records: the count is 3, the file keeps its 9 records, and
// indexes 3 to 8 all become markers. A file without a marker gains one, so 150 records become 151.
TEST_F(OpenFilesTest, SettlesTheEndMarkerAndCountsTheStudents) {
  std::vector<StudentRecord> hundredFifty = Students(150);
  std::vector<StudentRecord> zeroTail = Students(3);
  zeroTail.push_back(Marker());
  for (int k = 0; k < 5; ++k) zeroTail.push_back(Unwritten());
  const std::vector<CountCase> cases{
      {"two end markers", {Student("Abel Ann"), Student("Best Bo"), Student("Cole Cy"), Marker(), Marker()}, 3, 5},
      {"150 students without a marker", hundredFifty, 150, 151},
      {"a small file without a marker", {Student("Abel Ann"), Student("Best Bo")}, 2, 3},
      {"a zero-filled tail", zeroTail, 3, 9},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a state and folder of its own, so that the count and files of one case cannot
    // reach the next.
    test::TestState fresh;
    test::DataFolder f(fresh);
    f.Write(c.records);
    EXPECT_EQ(f.Run([&] { OpenFiles(fresh.s()); }), "");
    EXPECT_EQ(fresh.s().core.StudentCount, c.j);
    const std::vector<StudentRecord> after = f.Records();
    ASSERT_EQ(after.size(), c.recordsAfter);
    for (std::size_t k = c.j; k < after.size(); ++k) EXPECT_TRUE(after[k].IsEndMarker()) << k + 1;
    EXPECT_FALSE(fresh.Exists("fixdata.dat"));
  }
}

// Size alone must not trigger the rebuild: 3600 students and one marker hold no waste, so the
// files open at once and no fixdata.dat appears.
TEST_F(OpenFilesTest, ALargeSchoolOpensWithoutARebuild) {
  std::vector<StudentRecord> records = Students(3600);
  records.push_back(Marker());
  folder.Write(records);
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(core().StudentCount, 3600u);
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  EXPECT_TRUE(core().studentFile.IsOpen());
  EXPECT_TRUE(core().extendFile.IsOpen());
}

// The rebuild takes two starts. The first finds 400 markers behind 150 students, writes the 151
// useful records to fixdata.dat and ends with a message; the second puts that file in place of
// maindata.dat and runs on.
TEST_F(OpenFilesTest, AFileMostlyOfDeletedRecordsIsRebuiltAndTakenOverNextTime) {
  std::vector<StudentRecord> records = Students(150);
  for (int k = 0; k < 400; ++k) records.push_back(Marker());
  folder.Write(records);
  EXPECT_NE(Open(), "");
  ASSERT_TRUE(t.Exists("fixdata.dat"));
  EXPECT_EQ(test::ReadRecords(t, "fixdata.dat").size(), 151u);
  EXPECT_EQ(folder.told.back(),
            "Minor File Repair: Maindata contained blank entries. File rebuilt. Please relaunch your program.");
  EXPECT_EQ(folder.noticeTitles.back(), "KVT") << "a plain message box, as every other notice of the repair";

  // A second DataFolder on the same state plays the relaunch that the message asks for.
  test::DataFolder again(t);
  EXPECT_EQ(again.Run([this] { OpenFiles(t.s()); }), "");
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  EXPECT_EQ(core().StudentCount, 150u);
  EXPECT_EQ(again.Records().size(), 151u);
}

// No end marker follows the last student, and an unwritten record stands in the middle. The
// rebuilt file drops that hole, keeps Zed Zoe behind it and closes with a marker, so 5 records
// remain.
TEST_F(OpenFilesTest, ALostEndMarkerInsideTheFileRebuildsIt) {
  std::vector<StudentRecord> records = Students(3);
  records.push_back(Unwritten());
  records.push_back(Student("Zed Zoe", "9"));
  folder.Write(records);
  EXPECT_NE(Open(), "");
  EXPECT_EQ(test::Names(test::ReadRecords(t, "fixdata.dat")),
            (std::vector<std::string>{"Aaa Student0001", "Aaa Student0002", "Aaa Student0003", "Zed Zoe", "zzz zzz"}));
}

// Unlike the file above, this one has its end marker, so a sort is enough. Abel Ann moves from
// record 4 to record 1 and the unwritten record becomes a marker behind the students; the count of
// 4 is the 3 students and that one record.
TEST_F(OpenFilesTest, AStudentPutBackAfterAnUnwrittenRecordIsSortedWithoutARebuild) {
  folder.Write({Student("Best Bo", "2"), Student("Dunn Di", "4"), Unwritten(), Student("Abel Ann", "1"), Marker()});
  EXPECT_EQ(Open(), "");
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  EXPECT_EQ(core().StudentCount, 4u) << "the deleted record stays counted until the next start";
  EXPECT_EQ(test::Names(folder.Records()),
            (std::vector<std::string>{"Abel Ann", "Best Bo", "Dunn Di", "zzz zzz", "zzz zzz"}));
}

// Two kinds of damage are tried on a station that only edits a shared file. Extra markers can be
// left as they are, since the students still read correctly; a hole among the students ends the
// start, and no fixdata.dat may be written here.
TEST_F(OpenFilesTest, OnlyThePublisherRebuildsASharedFile) {
  // This is the same mix, 150 students and 400 markers, that makes an unshared station rebuild the
  // file.
  std::vector<StudentRecord> waste = Students(150);
  for (int k = 0; k < 400; ++k) waste.push_back(Marker());
  core().sharing.SetSharedFolder("c:\\shared\\");
  core().sharing.NetUserStatus = "Edit";
  folder.Write(waste);
  EXPECT_EQ(Open(), "") << "deleted records alone do not stop an editor station";
  EXPECT_EQ(core().StudentCount, 150u);

  std::vector<StudentRecord> hole = Students(2);
  hole.push_back(Unwritten());
  hole.push_back(Student("Zed Zoe", "9"));
  folder.Write(hole);
  EXPECT_NE(Open(), "");
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  EXPECT_EQ(folder.noticeTitles.back(), "Unable to launch KVT");
}

// Removed records are turned into end markers and the file is not shortened: 6 records go in and 6
// remain, 3 of them students. A duplicate needs the same name and the same ID, so Abel Ann with ID
// 2 stays beside Abel Ann with ID 1.
TEST_F(OpenFilesTest, PutsStudentsInOrderAndDeletesDamagedAndDuplicateRecords) {
  // The bad name is joined from two pieces because "a" is a hexadecimal digit: written as one
  // literal, the escape would swallow the letter that follows it.
  folder.Write({Student("Cole Cy", "3"), Student("Abel Ann", "1"), Student("Abel Ann", "1"),
                Student("Abel Ann", "2"), StudentRecord(std::string("\x07") + "amaged"), Marker()});
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(test::Names(folder.Records()),
            (std::vector<std::string>{"Abel Ann", "Abel Ann", "Cole Cy", "zzz zzz", "zzz zzz", "zzz zzz"}));
  EXPECT_EQ(folder.Records()[1].StudentID(), "2         ");
  EXPECT_EQ(core().StudentCount, 4u) << "the control-character record leaves the count, the duplicate stays in it";
  const std::vector<std::string> log = folder.LogLines();
  int duplicates = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching log lines. The name is
  // logged at its full width, 8 characters and 20 blanks.
  for (const std::string& line : log) duplicates += line.find("Abel Ann" + std::string(20, ' ') + " - Duplicate was Deleted") != std::string::npos;
  EXPECT_EQ(duplicates, 1);
}

// As upper-case bytes, "[" (0x5B) and 0xC9 come after "Z" (0x5A), so by plain comparison these
// names would land behind the marker "zzz zzz". Students behind the marker would drop out of the
// count, so the marker has to stay last whatever the names begin with.
TEST_F(OpenFilesTest, NamesNotBeginningWithALetterStayBeforeTheEndMarker) {
  folder.Write({Student("\xC9lise Marie", "7"), Student("[Test] Kid", "8"), Student("abel ann", "1"),
                Student("Zyyy Holder", "9"), Marker()});
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(test::Names(folder.Records()),
            (std::vector<std::string>{"abel ann", "Zyyy Holder", "[Test] Kid", "\xC9lise Marie", "zzz zzz"}));
  EXPECT_EQ(core().StudentCount, 4u);
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(core().StudentCount, 4u) << "a second opening counts the same students";
}

// Cole before Abel would normally be sorted, as the tests above show; in this mode the file has to
// come through in the order it was written.
TEST_F(OpenFilesTest, SkipCheckLeavesTheOrderAlone) {
  folder.Write({Student("Cole Cy", "3"), Student("Abel Ann", "1"), Marker()});
  // The mode is held by a named local so that it is still lent while Open runs.
  const LentSchoolMode quick(t.s(), SchoolMode::SkipCheck);
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(test::Names(folder.Records()), (std::vector<std::string>{"Cole Cy", "Abel Ann", "zzz zzz"}));
}

// The state remembers both the student's record and its number, and the number goes stale when
// another station inserts names. OpenFiles has to notice that record 12 now holds someone else and
// look for the remembered student.
TEST_F(OpenFilesTest, TheCurrentStudentIsFoundWhereASortMovedIt) {
  std::vector<StudentRecord> records = Students(20);
  records.push_back(Marker());
  folder.Write(records);
  // Indexes count from 0 and record numbers from 1, so index 11 is record 12, Aaa Student0012.
  core().CurrentRecord = records[11];
  core().CurrentRecordNo = 12;
  // Another station inserted three names before it.
  std::vector<StudentRecord> moved = Students(11);
  // The three names sort after Aaa Student0011 and before Aaa Student0012, so record 12 becomes 12
  // + 3 = 15.
  for (const char* n : {"Aaa Student0011a", "Aaa Student0011b", "Aaa Student0011c"}) moved.push_back(Student(n, n));
  for (int k = 11; k < 20; ++k) moved.push_back(records[static_cast<std::size_t>(k)]);
  moved.push_back(Marker());
  t.Write("maindata.dat", test::RecordBytes(moved));

  EXPECT_EQ(Open(), "");
  EXPECT_EQ(core().CurrentRecordNo, 15u);
  EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Aaa Student0012");
  const std::vector<std::string> all = folder.LogLines();
  // The conflict entry opens with 25 equals signs and closes with 24, so searching for the longer
  // line finds the start and not the end.
  const auto start = std::find(all.begin(), all.end(), std::string(25, '='));
  ASSERT_NE(start, all.end());
  const std::vector<std::string> log(start, all.end());
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], std::string(25, '='));
  EXPECT_NE(log[1].find("Sharing Conflict in OpenFiles:"), std::string::npos);
  // moved[11] is Aaa Student0011a, the first inserted name, which now sits where the remembered
  // student was.
  EXPECT_EQ(log[2], std::string(14, ' ') + "Holding: " + records[11].Name() + " became: " + moved[11].Name());
  EXPECT_EQ(log[3], std::string(14, ' ') + "Searching for match");
  EXPECT_EQ(log[4], std::string(14, ' ') + "Match found was:  12 is now:  15");
  EXPECT_EQ(log[5], std::string(24, '='));
}

// When the remembered student is nowhere in the file, keeping number 3 would leave the program
// working on another student. The number goes to 0 with a notice, and the 5 students and the
// marker stay as they were.
TEST_F(OpenFilesTest, AStudentGoneFromTheFileLeavesNoRecordCurrent) {
  std::vector<StudentRecord> records = Students(5);
  records.push_back(Marker());
  folder.Write(records);
  core().CurrentRecord = Student("Gone Gus", "77");
  core().CurrentRecordNo = 3;
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  EXPECT_EQ(folder.noticeTitles.back(), "Sharing Conflict");
  EXPECT_EQ(folder.Records().size(), 6u) << "nothing is written for the lost student";
  EXPECT_EQ(folder.LogLines().back(), std::string(24, '='));
}

// The steps build on each other: fixdata.dat first replaces the old file, so Old Data is gone, and
// MergeGrade.dat is then added to the result. The merge stops at the marker, so After End is not
// taken. That makes 2 + 2 students, less the repeated Mann Mo, which gives 3.
TEST_F(OpenFilesTest, TakesOverTheRebuiltFileAndMergesAnotherFoldersStudents) {
  folder.Write({Student("Old Data", "1"), Marker()});
  t.Write("fixdata.dat", test::RecordBytes({Student("Cole Cy", "3"), Student("Mann Mo", "5"), Marker()}));
  t.Write("MergeGrade.dat",
          test::RecordBytes({Student("Abel Ann", "1"), Student("Mann Mo", "5"), Marker(), Student("After End", "6")}));
  EXPECT_EQ(Open(), "");
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  EXPECT_FALSE(t.Exists("MergeGrade.dat"));
  const std::vector<std::string> names = test::Names(folder.Records());
  // Checked before the first three names are taken out, because the copy below would read past the
  // end of a shorter list.
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"Abel Ann", "Cole Cy", "Mann Mo"}));
  EXPECT_EQ(core().StudentCount, 3u) << "the second Mann Mo was the same student";
}

TEST_F(OpenFilesTest, ARebuiltFileThatCannotTakeItsPlaceSaysWhichFileAndWhy) {
  const std::string rebuilt = test::RecordBytes({Student("Cole Cy", "3"), Marker()});
  t.Write("fixdata.dat", rebuilt);
  // A folder of the same name cannot be replaced by a file, which makes the rename fail without
  // touching any permissions.
  std::filesystem::create_directories(t.DataFolder() / "maindata.dat");  // a folder in the file's place
  const std::string reason = Open();
  EXPECT_EQ(reason,
            "The rebuilt student file fixdata.dat could not take the place of maindata.dat. Error 58: File already "
            "exists while renaming c:\\kvt\\kvt21\\maindata.dat. Please move c:\\kvt\\kvt21\\maindata.dat out of the "
            "way, then start the program again.");
  // Comparing the whole list shows that the reason was told once and nothing else was said.
  EXPECT_EQ(folder.told, std::vector<std::string>{reason});
  EXPECT_EQ(t.Read("fixdata.dat"), rebuilt) << "kept for the next start";
  EXPECT_NE(t.Lines(MasterLogPath(t.s())).back().find("fixdata.dat could not take the place"), std::string::npos);
}

// The empty file setDataSince works as a switch: its presence asks for the change and it is
// deleted afterwards, so the next start does not repeat it. The end marker is no student and keeps
// its own code.
TEST_F(OpenFilesTest, SetDataSinceGivesEveryStudentTodaysCode) {
  folder.Write({Student("Abel Ann", "1"), Student("Cole Cy", "3"), Marker()});
  t.Write("setDataSince", "");
  EXPECT_EQ(Open(), "");
  for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(folder.Records()[k].DataSince(), "CD");
  EXPECT_EQ(folder.Records()[2].DataSince(), "AB");
  EXPECT_FALSE(t.Exists("setDataSince"));
}

// With a length of one record the file holds nothing but the header, so a blank header can simply
// be written anew. With three records, two more follow the header, and the start ends with a
// message instead.
TEST_F(OpenFilesTest, RepairsAnExtensionHeaderOnlyWhenNoRecordDependsOnIt) {
  folder.Write({Student("Abel Ann", "1"), Marker()});
  t.Write("extend.dat", std::string(ExtensionRecord::kLength, ' '));
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(t.Read("extend.dat").substr(0, 3), " 1 ");
  EXPECT_EQ(folder.told.back(), "File Repaired." + std::string(20, ' '));

  t.Write("extend.dat", std::string(3 * ExtensionRecord::kLength, ' '));
  EXPECT_EQ(Open(), "Extension file repair was NOT successfull. Please call (555) 010-0199 for assistance.");
}

// A Yes opens the roll back, but this start still ends, since no students were loaded.
TEST_F(OpenFilesTest, AnEmptyStudentFileOffersTheRollBack) {
  folder.Write({});
  int rollBacks = 0;
  t.s().ports.maintenance.showRollBack = [&](ProgramState&) { ++rollBacks; };
  folder.answers = {ui::MsgResult::Yes};
  EXPECT_NE(Open(), "");
  ASSERT_EQ(folder.asked.size(), 1u);
  EXPECT_EQ(folder.asked[0].prompt,
            "No records are found. Maindata.dat is empty! Would you like to try backed up data?");
  EXPECT_EQ(rollBacks, 1);
}

TEST_F(OpenFilesTest, AnEmptyFileOnASharingStationIsCopiedDownTwiceBeforeTheOffer) {
  folder.Write({});
  t.Write("sharing.txt", "Publish,c:\\shared\\kvt21\r\n");
  std::vector<std::string> copies;
  t.s().ports.sharing.copyDataFiles = [&](ProgramState&, const std::string& from, const std::string& to) {
    copies.push_back(from + " > " + to);
  };
  EXPECT_NE(Open(), "");
  EXPECT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0], "c:\\shared\\kvt21 > c:\\kvt\\kvt21");
  EXPECT_EQ(folder.asked.size(), 1u);

  folder.asked.clear();
  std::vector<StudentRecord> published{Student("Abel Ann", "1"), Marker()};
  // Now the copy does deliver a file. The student loads and the user is not asked at all.
  t.s().ports.sharing.copyDataFiles = [&](ProgramState&, const std::string&, const std::string&) {
    t.Write("maindata.dat", test::RecordBytes(published));
  };
  t.Write("maindata.dat", "");
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(core().StudentCount, 1u);
  EXPECT_TRUE(folder.asked.empty());
}

// Opening a file can create it, so a missing maindata.dat could turn into an empty one and be
// reported wrongly on the next start. The test keeps the two apart: missing stays missing, and an
// empty file that was there before stays and is called empty.
TEST_F(OpenFilesTest, AMissingFileTheSharedFolderDoesNotBringIsSaidMissingAndNotLeftEmpty) {
  folder.Write({Student("Abel Ann", "1"), Marker()});
  // The file is removed after folder.Write, so the missing student file is the one change to a
  // folder that was otherwise complete.
  t.s().fs.Kill("maindata.dat");
  t.Write("sharing.txt", "Publish,c:\\shared\\kvt21\r\n");
  int copies = 0;
  t.s().ports.sharing.copyDataFiles = [&](ProgramState&, const std::string&, const std::string&) { ++copies; };
  const std::string question = "maindata.dat in c:\\kvt\\kvt21 is missing. Would you like to try backed up data?";
  EXPECT_EQ(Open(), question);
  EXPECT_EQ(copies, 2);
  ASSERT_EQ(folder.asked.size(), 1u);
  EXPECT_EQ(folder.asked[0].prompt, question);
  EXPECT_FALSE(t.Exists("maindata.dat")) << "no empty file made by the opening is left";
  EXPECT_NE(t.Lines(MasterLogPath(t.s())).back().find("maindata.dat in c:\\kvt\\kvt21 is missing."),
            std::string::npos);

  folder.asked.clear();
  t.Write("maindata.dat", "");  // an empty file the user had stays, and is called empty
  EXPECT_EQ(Open(), "No records are found. Maindata.dat is empty! Would you like to try backed up data?");
  EXPECT_TRUE(t.Exists("maindata.dat"));
}

// Without a sharing.txt the station has nowhere to copy from, so the question comes straight away.
// The start ends with the bare statement, while the question adds the offer; no Yes was queued, so
// the roll back stays closed.
TEST_F(OpenFilesTest, AMissingStudentFileIsReportedAndNoEmptyFileIsLeft) {
  folder.Write({Student("Abel Ann", "1"), Marker()});
  t.s().fs.Kill("maindata.dat");
  int rollBacks = 0;
  t.s().ports.maintenance.showRollBack = [&](ProgramState&) { ++rollBacks; };
  EXPECT_EQ(Open(), "maindata.dat in c:\\kvt\\kvt21 is missing.");
  EXPECT_FALSE(t.Exists("maindata.dat"));
  ASSERT_EQ(folder.asked.size(), 1u);
  EXPECT_EQ(folder.asked[0].prompt, "maindata.dat in c:\\kvt\\kvt21 is missing. Would you like to try backed up data?");
  EXPECT_EQ(rollBacks, 0);
  EXPECT_NE(t.Lines(MasterLogPath(t.s())).back().find("maindata.dat in c:\\kvt\\kvt21 is missing."), std::string::npos);
}

// The offer is of the newest whole copy, the rescue copy or a weekday
// set's, with its own count; a set comes back with its extension file.
TEST_F(OpenFilesTest, ACutShortStudentFileIsKeptAsideAndTheNewestWholeCopyOffered) {
  // The school has 3 students and Monday's set has 2, so the count in the offer and the names
  // afterwards show which copy was used.
  const std::vector<StudentRecord> school{Student("Abel Ann", "1"), Student("Best Bo", "2"), Student("Cole Cy", "3"),
                                          Marker()};
  const std::vector<StudentRecord> monday{Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()};
  struct Case {
    const char* what;
    // rescue writes safeNet.bkp and set writes the Monday files; setNewer makes the set the
    // younger of the two, and rescueCut shortens the rescue copy so that it is no longer whole.
    bool rescue, set, setNewer, rescueCut;
    std::string offer;  // "" when none is offered
    std::vector<std::string> after;
  };
  const std::vector<std::string> three{"Abel Ann", "Best Bo", "Cole Cy", "zzz zzz"}, two{"Abel Ann", "Best Bo", "zzz zzz"};
  const std::vector<Case> cases{
      {"the rescue copy alone", true, false, false, false, "The newest whole copy, safeNet.bkp, holds 3 students.", three},
      {"a weekday set newer than the rescue copy", true, true, true, false,
       "The newest whole copy, 1-MondayMaindata.bkp, holds 2 students.", two},
      {"a weekday set older than the rescue copy", true, true, false, false,
       "The newest whole copy, safeNet.bkp, holds 3 students.", three},
      {"a rescue copy cut short too", true, true, false, true, "The newest whole copy, 1-MondayMaindata.bkp, holds 2 students.",
       two},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestState fresh;
    test::DataFolder here(fresh);
    here.Write(school);
    const std::string whole = test::RecordBytes(school);
    // One whole record and 100 bytes of the next remain, so the first student can still be read
    // and the damage is reported at record 2.
    const std::string cut = whole.substr(0, StudentRecord::kLength + 100);
    fresh.Write("maindata.dat", cut);
    // The newest copy is told by file time, so the times are set by hand: the rescue copy is 5
    // hours old and the set 1 or 30. In the last case the set is the older one and still wins,
    // because the rescue copy is cut.
    const auto age = [&](const std::string& name, int hours) {
      std::filesystem::last_write_time(fresh.DataFolder() / name,
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours));
    };
    if (c.rescue) {
      fresh.Write("safeNet.bkp", c.rescueCut ? whole.substr(0, 2 * StudentRecord::kLength + 7) : whole);
      age("safeNet.bkp", 5);
    }
    if (c.set) {
      fresh.Write("1-Monday.CB", "");
      fresh.Write("1-MondayMaindata.bkp", test::RecordBytes(monday));
      // The name Set Copy marks this extension file, so finding it in extend.dat later shows that
      // the set's own file came along.
      fresh.Write("1-MondayExtend.bkp", ExtensionHeaderBytes(2) + ExtensionRecord::Make("", "Set Copy").Bytes());
      age("1-MondayMaindata.bkp", c.setNewer ? 1 : 30);
    }
    here.answers = {ui::MsgResult::Yes};
    EXPECT_EQ(here.Run([&] { OpenFiles(fresh.s()); }), "");
    ASSERT_FALSE(here.asked.empty());
    EXPECT_EQ(here.asked[0].prompt,
              "maindata.dat in c:\\kvt\\kvt21 is cut short at record 2: that student and any after it cannot be read. "
              "The damaged file was kept as maindata.dat.20210915. " +
                  c.offer + " Would you like to use it in place of maindata.dat?");
    EXPECT_EQ(fresh.Read("maindata.dat.20210915"), cut);
    EXPECT_EQ(test::Names(here.Records()), c.after);
    // The mark has to be there exactly when Monday's set was used. After the rescue copy, which is
    // a student file alone, it must be absent.
    EXPECT_EQ(fresh.Read("extend.dat").find("Set Copy") != std::string::npos, c.after == two) << "the set's extend.dat";
  }
}

// A student file overwritten with other bytes, in whole records or not, is
// never opened as students (the order check would rewrite it into
// nonsense): it is kept aside, the newest whole copy named and offered,
// and declined, the program ends with the file as it was.
TEST_F(OpenFilesTest, AStudentFileOfOtherBytesIsKeptAsideToldAndNeverRewritten) {
  const std::vector<StudentRecord> school{Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()};
  struct Case {
    const char* what;
    // The length decides the kind of damage: a multiple of the record length looks regular from
    // outside and can be told only by its contents, while 99 bytes more also leave a partial
    // record at the end.
    std::size_t length;
    bool rescue;
    ui::MsgResult answer;
  };
  const std::vector<Case> cases{
      {"whole records, the copy taken", 40 * StudentRecord::kLength, true, ui::MsgResult::Yes},
      {"whole records, the copy declined", 40 * StudentRecord::kLength, true, ui::MsgResult::No},
      {"a partial tail, the copy declined", 40 * StudentRecord::kLength + 99, true, ui::MsgResult::No},
      {"whole records, no copy", 40 * StudentRecord::kLength, false, ui::MsgResult::No},
  };
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(81);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestState fresh;
    test::DataFolder here(fresh);
    here.Write(school);
    std::string noise(c.length, '\0');
    for (char& byte : noise) byte = static_cast<char>(random() & 0xff);
    fresh.Write("maindata.dat", noise);
    if (c.rescue) fresh.Write("safeNet.bkp", test::RecordBytes(school));
    here.answers = {c.answer};
    const std::string ended = here.Run([&] { OpenFiles(fresh.s()); });
    ASSERT_FALSE(here.asked.empty());
    // This opening part is the same in all the cases; what follows it depends on whether a whole
    // copy exists, so the question is compared up to this length only.
    const std::string said = "maindata.dat in c:\\kvt\\kvt21 is damaged: its records cannot be read as students. "
                             "The damaged file was kept as maindata.dat.20210915.";
    EXPECT_EQ(here.asked[0].prompt.substr(0, said.size()), said);
    if (c.rescue) {
      EXPECT_NE(here.asked[0].prompt.find("The newest whole copy, safeNet.bkp, holds 2 students."), std::string::npos);
    }
    EXPECT_EQ(fresh.Read("maindata.dat.20210915"), noise);
    EXPECT_NE(fresh.Read(MasterLogPath(fresh.s())).find(said), std::string::npos);
    if (c.answer == ui::MsgResult::Yes) {
      EXPECT_EQ(ended, "");
      EXPECT_EQ(test::Names(here.Records()), (std::vector<std::string>{"Abel Ann", "Best Bo", "zzz zzz"}));
      // The copy was taken, so the checks below, which are for a start that ended, do not apply to
      // this case.
      continue;
    }
    EXPECT_NE(ended, "");
    EXPECT_EQ(fresh.Read("maindata.dat"), noise) << "nothing rewrote it";
    ASSERT_FALSE(here.told.empty());
    EXPECT_NE(here.told.back().find("Nothing was written."), std::string::npos);
    // The closing message names the copy when there is one, so that a user who declined still
    // knows which file to turn to.
    EXPECT_EQ(here.told.back().find("(the newest whole copy is safeNet.bkp)") != std::string::npos, c.rescue);
  }
}

// Names with a byte from another code page, blanked or deleted records: a
// school's own file is no damage.
TEST_F(OpenFilesTest, AStudentFileOfOddButRealNamesIsNoDamage) {
  // The damage check is called directly for this file, with a zero-filled record and a name that
  // begins with a blank. The milder file below then goes through a full opening and must raise no
  // question.
  StudentRecord empty(std::string(StudentRecord::kLength, '\0'));
  folder.Write({Student("\xc9mile Zo\xe9", "1"), empty, Student(" deleted", "2"), Student("Cole Cy", "3"), Marker()});
  EXPECT_FALSE(FindStudentFileDamage(t.s()).Any());
  folder.Write({Student("\xc9mile Zo\xe9", "1"), Student("Cole Cy", "3"), Marker()});
  EXPECT_EQ(Open(), "");
  EXPECT_TRUE(folder.asked.empty());
}

TEST_F(OpenFilesTest, MissingFilesShowTheDataFileCheckAndEnd) {
  int checks = 0;
  t.s().ports.startup.showTestDir = [&](ProgramState&) { ++checks; };
  folder.Write({Student("Abel Ann", "1"), Marker()});
  t.s().fs.Kill("teacher.dat");
  EXPECT_NE(Open(), "");
  // teacher.dat is still gone from the first round, so now two files are missing; the check is
  // shown once per opening, which makes 2 in all.
  t.s().fs.Kill("extend.dat");
  EXPECT_NE(Open(), "");
  EXPECT_EQ(checks, 2);
}

// An archived year is opened for looking back, so the start shows the notice, deletes the rescue
// copy and clears the sharing status, even though the station was set to publish. The year 2020
// appears in the notice as 2020-2021.
TEST_F(OpenFilesTest, ArchivedDataShowsTheNoticeAndDropsTheRescueCopy) {
  folder.Write({Student("Abel Ann", "1"), Marker()});
  t.Write("safeNet.bkp", "");
  core().dataYear = ArchivedData(2020);
  core().sharing.NetUserStatus = "publish";
  std::string notice;
  t.s().ports.startup.showArchiveNotice = [&](ProgramState&, const DataYear& year) {
    notice = ArchiveNoticeText(year);
  };
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(notice, "[Archived Data 2020-2021]\rclose this program and relaunch KVT to return to your current data");
  EXPECT_FALSE(t.Exists("safeNet.bkp"));
  EXPECT_EQ(core().sharing.NetUserStatus, "");
}

class StaffFileTest : public OpenFilesTest {};

// The first two characters of a line are the key and the rest is the code, so AASMI becomes "aa"
// and "smi". The end line zzzzzz is kept as a row of its own, which makes 3 rows, and acnot behind
// it is not read.
TEST_F(StaffFileTest, ReadsRowsLowerCasedUpToTheEndLine) {
  folder.Write({Student("Abel Ann", "1"), Marker()});
  t.Write("teacher.dat", "AASMI\r\nabjon*\r\nzzzzzz\r\nacnot\r\n");
  EXPECT_EQ(Open(), "");
  const StaffRows& rows = core().StaffTable;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, "aa");
  EXPECT_EQ(rows[0].code, "smi");
  EXPECT_EQ(rows[1].code, "jon*");
  EXPECT_EQ(rows[2].key, "zz");
}

// The table has to grow with the file: 280 staff and the end line give 281 rows. Row 279 is
// written as "a9t279", which splits into the key "a9" and the code "t279".
TEST_F(StaffFileTest, ALargeStaffKeepsEveryRow) {
  std::string lines;
  for (int k = 0; k < 280; ++k) lines += "a" + std::to_string(k % 10) + "t" + std::to_string(k) + "\r\n";
  folder.Write({Student("Abel Ann", "1"), Marker()});
  t.Write("teacher.dat", lines + "zzzzzz\r\n");
  EXPECT_EQ(Open(), "");
  ASSERT_EQ(core().StaffTable.size(), 281u);
  EXPECT_EQ(core().StaffTable[279].code, "t279");

  t.Write("teacher.dat", lines);  // no end line: repaired, not cut at a fixed row
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(t.Read("teacher.dat"), lines + "zzzzzz\r\n");
  EXPECT_EQ(core().StaffTable.size(), 281u);
}

TEST_F(StaffFileTest, ARepairThatCannotBeWrittenSaysSoAndKeepsTheFile) {
  folder.Write({Student("Abel Ann", "1"), Marker()});
  t.Write("teacher.dat", "aasmi\r\nabjon\r\n");
  // A folder with something in it, standing where the new file would be written, makes the repair
  // fail. The old teacher.dat must survive that, and the 2 rows read from it are used without an
  // end row.
  std::filesystem::create_directories(t.DataFolder() / "teacher.dat.new" / "blocker");
  EXPECT_EQ(Open(), "") << "the program runs on";
  ASSERT_EQ(folder.told.size(), 1u);
  EXPECT_NE(folder.told[0].find("teacher.dat in c:\\kvt\\kvt21 ended before its end line"), std::string::npos)
      << folder.told[0];
  EXPECT_NE(folder.told[0].find("Writing it back failed: Error 75"), std::string::npos) << folder.told[0];
  EXPECT_EQ(t.Read("teacher.dat"), "aasmi\r\nabjon\r\n");
  EXPECT_EQ(core().StaffTable.size(), 2u);
}

// Cut short or garbage: a dated copy first, then the rewrite, a message
// naming the file, its folder and the copy, and the program runs on.
TEST_F(StaffFileTest, ADamagedFileIsKeptAsideRepairedAndTheProgramRunsOn) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> after;
  };
  // Blank lines and lines of control characters give no row. Half a line is kept as far as it
  // goes, so "abj" stays as the key "ab" with the code "j", and the end line is added behind it.
  const std::vector<Case> cases{
      {"cut short", "aasmi\r\n\r\n   \r\nabjon\r\nacdoe\r\nadroe\r\naemoe\r\n",
       {"aasmi", "abjon", "acdoe", "adroe", "aemoe", "zzzzzz"}},
      {"half a line", "aasmi\r\nabj", {"aasmi", "abj", "zzzzzz"}},
      {"garbage", std::string("aasmi\r\n\x01\x02\x7f\x03\r\n\x05\x06", 13), {"aasmi", "zzzzzz"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write({Student("Abel Ann", "1"), Marker()});
    // Copies kept by the case before are removed, so that the dated name is free and the bytes
    // compared below belong to this case.
    for (const std::string& name : t.s().fs.List("teacher.dat.*")) t.s().fs.Kill(name);
    t.Write("teacher.dat", c.bytes);
    folder.told.clear();
    EXPECT_EQ(Open(), "");
    EXPECT_EQ(t.Lines("teacher.dat"), c.after);
    EXPECT_EQ(t.Read("teacher.dat.20210915"), c.bytes) << "the damaged file kept aside";
    ASSERT_EQ(folder.told.size(), 1u);
    // A search from the back that may start no later than position 0 matches only at the
    // beginning, so this checks what the message starts with.
    EXPECT_EQ(folder.told[0].rfind("teacher.dat in c:\\kvt\\kvt21 ", 0), 0u) << folder.told[0];
    EXPECT_NE(folder.told[0].find("kept as teacher.dat.20210915"), std::string::npos) << folder.told[0];
    EXPECT_EQ(core().StaffTable.size(), c.after.size());
    EXPECT_EQ(Open(), "") << "the repaired file loads";
  }
}

// The student file is valid in these tests, so anything told or changed comes from the level
// titles.
class LevelTitleTest : public OpenFilesTest {
 protected:
  void SetUp() override { folder.Write({Student("Abel Ann", "1"), Marker()}); }
};

// A title file needs five lines, and four cannot say which title is lacking, so none of them is
// used. The stale title set beforehand shows that the defaults really are written over what was in
// memory.
TEST_F(LevelTitleTest, AFileOfFourLinesIsDeletedAndTheDefaultsUsed) {
  t.Write("QXalias.dat", "Stars\r\nOne\r\nTwo\r\nThree\r\n");
  core().site.LevelTitles[1] = "stale";
  EXPECT_EQ(Open(), "");
  EXPECT_FALSE(t.Exists("QXalias.dat"));
  EXPECT_EQ(core().site.LevelTitles[1], "Quorin Level One");
  EXPECT_NE(folder.told.back().find("Quorin Level Alias titles. It is being deleted."), std::string::npos);
}

// The old alias.dat has four titles and no name for index 0, so "All Star" is put in front and
// Green to Black become titles 1 to 4. Once QXalias.dat exists, a later alias.dat is deleted
// unread.
TEST_F(LevelTitleTest, ReadsFiveTitlesAndTakesOverTheOldFile) {
  t.Write("alias.dat", "Green\r\nBlue\r\nRed\r\nBlack\r\n");
  EXPECT_EQ(Open(), "");
  EXPECT_FALSE(t.Exists("alias.dat"));
  EXPECT_EQ(t.Lines("QXalias.dat"), (std::vector<std::string>{"All Star", "Green", "Blue", "Red", "Black"}));
  EXPECT_EQ(core().site.LevelTitles[4], "Black");

  t.Write("alias.dat", "Other\r\n");
  EXPECT_EQ(Open(), "");
  EXPECT_FALSE(t.Exists("alias.dat"));
  EXPECT_EQ(core().site.LevelTitles[1], "Green") << "an existing QXalias.dat wins";
}

// The USA setting chooses between two spellings of the default titles. No title file is written
// here, so Open has to fall back on them.
TEST_F(LevelTitleTest, DefaultsFollowTheDateOrder) {
  EXPECT_EQ(DefaultLevelTitles(true)[2], "Quorin Level Two");
  EXPECT_EQ(DefaultLevelTitles(false)[2], "Quorine Level Two");
  core().USA = false;
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(core().site.LevelTitles[3], "Quorine Level Three");
  EXPECT_EQ(core().site.LevelTitles[0], "All Star");
}

}  // namespace
}  // namespace kvt
