/*
 * Exercises the name order of the student file and the routines that restore it: the sort keys,
 * TestAlpha moving one record, CheckOrder repairing and sorting the whole file, and the rebuild
 * that drops waste. Tests on the fixture lay down a file with Use, call a routine and read the
 * file back through folder. Use does not work out the number of students; each test hands it in,
 * and a marker or deleted record may lie within that count. CheckOrder runs both on its own and
 * inside a RecordFile::Sweep, and the resulting file has to be the same.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/lookup/NameOrder.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentFileRebuild.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

using test::Marker;
using test::RecordBuilder;
using test::Student;

class StudentOrder : public ::testing::Test {
 protected:
  // The file open as the student file, j the last student.
  void Use(const std::vector<StudentRecord>& records, std::uint32_t j) {
    // The records are written before the data files are opened, so the handle starts on the
    // finished file. A test may call Use again to put a fresh file in place of one that a routine
    // has changed.
    folder.Write(records);
    t.OpenDataFiles();
    t.s().core.StudentCount = j;
  }
  CoreState& core() { return t.s().core; }

  // The folder is built on t, so t has to be declared first; it is then also destroyed last.
  test::TestState t;
  test::DataFolder folder{t};
};

// Keys compare as upper-cased bytes, a shorter name before a longer one that begins with it. The
// end marker is the exception: byte E9 is above any Z, yet that name still comes before "zzz zzz".
TEST(NameSortKey, OrdersUpperCasedBytesWithTheEndMarkersLast) {
  EXPECT_LT(NameSortKey("SMITH JO"), NameSortKey("Smith John"));
  EXPECT_EQ(NameSortKey("smith john"), NameSortKey("SMITH JOHN"));
  EXPECT_LT(NameSortKey("Zyyy Holder"), NameSortKey("[bracket"));
  EXPECT_LT(NameSortKey("\xE9lise"), NameSortKey("zzz zzz"));
  EXPECT_EQ(NameSortKey("zzz zzz"), NameSortKey("zzz zzz" + std::string(21, ' ')));
}

// The fixed-size key may replace the text key only if both agree on less and on equal. The two
// loops try every pair in both directions, and each name against itself, so a comparison wrong in
// one direction only would show too.
TEST(NameSortKey, TheKeyOfFixedSizeOrdersAsTheTextKey) {
  const std::vector<std::string> names{"SMITH JO", "Smith John", "smith john", "Zyyy Holder", "[bracket",
                                       "\xE9lise", "\x7F", "zzz zzz", "zzz zzz   ", "zzz zzzz", "", std::string(28, 'a'),
                                       "Smith Jo ", "Smith Jo\x01", "smith jo", std::string(30, 'a'),
                                       // Differences past the first eight bytes, some of case only.
                                       "Abernathy-Smith Jonathan A", "ABERNATHY-SMITH JONATHAN B", "Abernathy-Smith Jonathan",
                                       "Abernathy-smith Jonathan A", "Abernathy-Smith Jonathan a", "Abernathy-Smith Jonathan A~",
                                       "Abernathy-Smith Jonathan A" + std::string(2, 'z')};
  for (const std::string& a : names) {
    for (const std::string& b : names) {
      EXPECT_EQ(MakeNameKey(a) < MakeNameKey(b), NameSortKey(a) < NameSortKey(b)) << a << " / " << b;
      EXPECT_EQ(MakeNameKey(a) == MakeNameKey(b), NameSortKey(a) == NameSortKey(b)) << a << " / " << b;
      // The order check compares neighbours without making their keys.
      EXPECT_EQ(CompareNameKeys(a, b), MakeNameKey(a) <=> MakeNameKey(b)) << a << " / " << b;
    }
  }
}

// The marker is matched with its case, although the sort keys ignore case: "ZZZ ZZZ" is an
// ordinary name, and so is one with a z more or less.
TEST(NameSortKey, AnEndMarkerIsItsNameWithTrailingBlanksOnly) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"zzz zzz", true}, {"zzz zzz" + std::string(21, ' '), true}, {"zzz zzzz", false}, {"zzz zz", false},
      {" zzz zzz", false}, {"zzz zzz x", false}, {"ZZZ ZZZ", false}, {"", false}};
  for (const auto& [name, marker] : cases) EXPECT_EQ(IsEndMarkerName(name), marker) << "[" << name << "]";
}

TEST_F(StudentOrder, TestAlphaMovesARecordUpAndLeavesItCurrent) {
  Use({Student("Best Bo", "2"), Student("Cole Cy", "3"), Student("Dunn Di", "4"), Student("Adams Amy", "1"), Marker()}, 4);
  // recNo goes in as the record to place and comes back as where it ended: Adams Amy passes three
  // names, from 4 to 1.
  std::uint32_t recNo = 4;
  TestAlpha(t.s(), recNo);
  EXPECT_EQ(recNo, 1u);
  EXPECT_EQ(core().CurrentRecordNo, 1u);
  EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Adams Amy");
  EXPECT_EQ(test::Names(folder.Records()),
            (std::vector<std::string>{"Adams Amy", "Best Bo", "Cole Cy", "Dunn Di", "zzz zzz"}));
}

// Names that differ only in case count as equal. Had the two been swapped, the ID of record 1
// would read 3.
TEST_F(StudentOrder, TestAlphaNeverSwapsEqualNames) {
  Use({Student("Best Bo", "2"), Student("best bo", "3"), Marker()}, 2);
  std::uint32_t recNo = 1;
  TestAlpha(t.s(), recNo);
  EXPECT_EQ(recNo, 1u);
  // The ID comes back at its full width of ten characters, hence the blanks in the expected text.
  EXPECT_EQ(folder.Records()[0].StudentID(), "2         ");
}

// The file ends right after student 2, so there is no record 3 to compare with. TestAlpha writes
// the marker there and returns without a stopping message, which is the empty text from Run.
TEST_F(StudentOrder, TestAlphaPutsBackAnEndMarkerMissingAtTheFilesEnd) {
  Use({Student("Best Bo", "2"), Student("Cole Cy", "3")}, 2);
  std::uint32_t recNo = 2;
  EXPECT_EQ(folder.Run([&] { TestAlpha(t.s(), recNo); }), "");
  EXPECT_EQ(test::Names(folder.Records()), (std::vector<std::string>{"Best Bo", "Cole Cy", "zzz zzz"}));
}

// Slashes inside a name are taken as damage, and the run ends with a notice instead of placing the
// record by such a name.
TEST_F(StudentOrder, TestAlphaStopsOnACorruptedName) {
  Use({Student("Best///Bo", "2"), Marker()}, 1);
  std::uint32_t recNo = 1;
  EXPECT_EQ(folder.Run([&] { TestAlpha(t.s(), recNo); }),
            "Fatal Error reading data. Please call (555) 010-0199 for assistance.");
  EXPECT_EQ(folder.noticeTitles.back(), "Corrupted Data !!!!");
}

TEST_F(StudentOrder, CheckOrderFillsDatesSettlesMarksAndDeletesDuplicates) {
  // At 28 characters the name fills its field, so there are no trailing blanks behind it.
  const std::string full(28, 'L');
  Use({RecordBuilder().Name("Best Bo").DataSince("  ").ChangeMark('R').Build(),
       RecordBuilder().Name("Abel Ann").StudentID("1").ChangeMark('E').Build(),
       RecordBuilder().Name("Abel Ann").StudentID("1").ChangeMark('C').Build(),
       RecordBuilder().Name("Abel Ann").StudentID("1").Build(), Student(full, "9"), Student(full, "9"),
       Student("Mann+", "8"), Marker()},
      7);
  CheckOrder(t.s());
  const std::vector<StudentRecord> after = folder.Records();
  // Eight records stay eight: two of Abel Ann, one full-width name and "Mann+" turn into end
  // markers, which with the one already there makes five behind three students.
  EXPECT_EQ(test::Names(after),
            (std::vector<std::string>{"Abel Ann", "Best Bo", full, "zzz zzz", "zzz zzz", "zzz zzz", "zzz zzz",
                                      "zzz zzz"}));
  // Best Bo, now the second record, came with a blank date.
  EXPECT_EQ(after[1].DataSince(), "CD");
  // The survivors end with the mark W, whatever they came with; Best Bo, for one, had R.
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(after[k].ChangeMark(), 'W') << k;
  int deleted = 0;
  for (const std::string& line : folder.LogLines()) deleted += line.find(" - Duplicate was Deleted") != std::string::npos;
  EXPECT_EQ(deleted, 3) << "two of Abel Ann and one of the full-width name";
  EXPECT_EQ(core().StudentCount, 7u) << "deleted duplicates stay counted until the next opening";
  EXPECT_FALSE(core().CheckOrderPending);
}

// Dunn Di moves from record 1 to 3 and the current number has to follow. If it stayed at 1, the
// next write of the current record would put Dunn Di over Abel Ann.
TEST_F(StudentOrder, CheckOrderKeepsTheCurrentStudentCurrentWhereItMoves) {
  Use({Student("Dunn Di", "4"), Student("Best Bo", "2"), Student("Abel Ann", "1"), Marker()}, 3);
  core().CurrentRecord = Student("Dunn Di", "4");
  core().CurrentRecordNo = 1;
  CheckOrder(t.s());
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Dunn Di");

  // Number 0 means that no record is current, and WriteCurrentRecord then writes nothing.
  core().CurrentRecordNo = 0;
  CheckOrder(t.s());
  EXPECT_EQ(core().CurrentRecordNo, 0u) << "the pass makes no record current of its own";
}

TEST_F(StudentOrder, CheckOrderSortsAShuffledFileKeepingSameNamesInFileOrder) {
  // Names generated in name order; "Pupil 149z" twice with different IDs,
  // and a duplicate of one student far from its twin in the file.
  std::vector<StudentRecord> sorted;
  for (int k = 0; k < 300; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "Pupil %03d", k);
    sorted.push_back(Student(name, "P" + std::to_string(k)));
  }
  // Index 150 is right behind Pupil 149, and "149z" sorts before "150", so the list stays in name
  // order and can serve as the expected result.
  sorted.insert(sorted.begin() + 150, {Student("Pupil 149z", "T1"), Student("Pupil 149z", "T2")});
  std::vector<StudentRecord> file = sorted;
  file.push_back(Student("Pupil 007", "P7"));  // a duplicate of Pupil 007
  // A fixed seed gives the same shuffle on each run with the same library. Which twin comes first
  // is still read from the file below, not assumed.
  std::mt19937 random(17);
  std::shuffle(file.begin(), file.end(), random);
  file.insert(file.begin() + 40, Marker());  // a deleted record among the students
  file.push_back(Marker());
  // The file has 305 records: 302 students, the second Pupil 007 and two markers. The count of 304
  // takes in the marker at index 40 and leaves out only the last one.
  Use(file, static_cast<std::uint32_t>(file.size() - 1));

  CheckOrder(t.s());

  std::vector<std::string> expected = test::Names(sorted);
  // The twins in the order the file had them.
  std::vector<std::string> twinIds;
  for (const StudentRecord& r : file) {
    if (r.NameTrimmed() == "Pupil 149z") twinIds.push_back(r.StudentID());
  }
  // Three markers close the file: the final one, the deleted record from index 40 and the
  // duplicate of Pupil 007.
  expected.insert(expected.end(), 3, "zzz zzz");
  const std::vector<StudentRecord> after = folder.Records();
  EXPECT_EQ(test::Names(after), expected);
  EXPECT_EQ(after[150].StudentID(), twinIds[0]);
  EXPECT_EQ(after[151].StudentID(), twinIds[1]);
  int deleted = 0;
  for (const std::string& line : folder.LogLines()) deleted += line.find("Pupil 007") != std::string::npos;
  EXPECT_EQ(deleted, 1) << "a duplicate is found beside its twin in name order, wherever the file had it";
}

// The opening runs the check inside its pass over the files, where the
// check works on the pass's copy of the student file: it must come to
// what it comes to on its own, and leave a file in order untouched.
TEST_F(StudentOrder, CheckOrderInsideAPassOverTheFilesGivesWhatItGivesOnItsOwn) {
  struct Case {
    const char* what;
    std::vector<StudentRecord> file;
  };
  // In the damaged name the literal is split after \x05, because B, a and d are hex digits and
  // would be read as part of the escape.
  const std::vector<Case> cases{
      {"out of order", {Student("Dunn Di", "4"), Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()}},
      {"in order with a duplicate", {Student("Abel Ann", "1"), Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()}},
      {"in order, a date to fill", {RecordBuilder().Name("Abel Ann").DataSince("  ").Build(), Student("Best Bo", "2"), Marker()}},
      {"in order, a pending mark", {Student("Abel Ann", "1"), RecordBuilder().Name("Best Bo").ChangeMark('R').Build(), Marker()}},
      {"in order, a name marked +", {Student("Abel Ann", "1"), Student("Best+", "2"), Student("Cole Cy", "3"), Marker()}},
      {"a damaged name", {Student("Abel Ann", "1"), Student("\x05" "Bad", "2"), Student("Cole Cy", "3"), Marker()}},
  };
  for (const Case& c : cases) {
    const auto j = static_cast<std::uint32_t>(c.file.size() - 1);
    Use(c.file, j);
    CheckOrder(t.s());
    const std::vector<StudentRecord> alone = folder.Records();
    // The first run has changed the file, so the same records are laid down again for the run
    // inside a pass.
    Use(c.file, j);
    {
      // The block ends the pass before the folder reads the file back. The read inside it goes
      // through the open handle, which must already show the checked records and not those from
      // before.
      const RecordFile::Sweep pass(core().studentFile);
      CheckOrder(t.s());
      EXPECT_EQ(StudentRecord(core().studentFile.Read(1)), alone[0]) << c.what << ": the pass reads the new file";
    }
    EXPECT_EQ(folder.Records(), alone) << c.what;
  }
}

// The first walk repairs as it goes and decides from the repaired names
// whether the file needs sorting; every record the check deletes, or finds
// deleted, ends behind the students.
TEST_F(StudentOrder, CheckOrderPutsWhatItsRepairsDeleteBehindTheStudents) {
  struct Case {
    const char* what;
    std::vector<StudentRecord> file;
    std::vector<std::string> names;
  };
  // A record removed by a repair becomes an end marker, so each case ends with as many records as
  // it began with: a damaged name ahead of two students and a marker gives two students and two
  // markers.
  const std::vector<Case> cases{
      {"in order, nothing to do", {Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()},
       {"Abel Ann", "Best Bo", "zzz zzz"}},
      {"a damaged name first", {Student("\x05" "Bad", "9"), Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()},
       {"Abel Ann", "Best Bo", "zzz zzz", "zzz zzz"}},
      {"a damaged name between", {Student("Abel Ann", "1"), Student("\x05" "Bad", "9"), Student("Cole Cy", "3"), Marker()},
       {"Abel Ann", "Cole Cy", "zzz zzz", "zzz zzz"}},
      {"a deleted record between", {Student("Abel Ann", "1"), Marker(), Student("Best Bo", "2"), Marker()},
       {"Abel Ann", "Best Bo", "zzz zzz", "zzz zzz"}},
      {"a name marked +", {Student("Abel Ann", "1"), Student("Best+", "2"), Student("Cole Cy", "3"), Marker()},
       {"Abel Ann", "Cole Cy", "zzz zzz", "zzz zzz"}},
      {"a duplicate", {Student("Abel Ann", "1"), Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()},
       {"Abel Ann", "Best Bo", "zzz zzz", "zzz zzz"}},
  };
  for (const Case& c : cases) {
    for (const bool inPass : {false, true}) {
      Use(c.file, static_cast<std::uint32_t>(c.file.size() - 1));
      {
        // The optional makes the pass only when it is wanted, yet keeps it alive to the end of the
        // block, so it covers the whole check and is gone before the file is compared.
        std::optional<RecordFile::Sweep> pass;
        if (inPass) pass.emplace(core().studentFile);
        CheckOrder(t.s());
      }
      EXPECT_EQ(test::Names(folder.Records()), c.names) << c.what << (inPass ? ", inside a pass" : "");
    }
  }
}

TEST_F(StudentOrder, CheckOrderLeavesAFileAlreadyInOrderAsItIs) {
  const auto settled = [](const char* name, const char* id) {
    return RecordBuilder().Name(name).StudentID(id).ChangeMark('W').Build();
  };
  // None of these is a duplicate: the first two share a name but not an ID, and "abel ann" and
  // "Best Bo" share an ID but not a name. The count of 4 includes the first of the two markers.
  Use({settled("Abel Ann", "1"), settled("abel ann", "2"), settled("Best Bo", "2"), settled("zzz zzz", ""),
       settled("zzz zzz", "")},
      4);
  // A file put in place of the old one has another inode, so an unchanged number shows that
  // maindata.dat was not replaced by a new copy.
  const auto inode = [&] {
    struct stat info {};
    EXPECT_EQ(::stat((t.DataFolder() / "maindata.dat").c_str(), &info), 0);
    return info.st_ino;
  };
  const auto before = inode();
  const RecordFile::Sweep pass(core().studentFile);
  CheckOrder(t.s());
  EXPECT_EQ(inode(), before) << "not rewritten";
  EXPECT_TRUE(folder.LogLines().empty());
}

// Cole Cy before Abel Ann means the file does need sorting, yet the stop at the damaged name has
// to come before any name has moved.
TEST_F(StudentOrder, CheckOrderStillStopsOnACorruptedNameWithoutWriting) {
  Use({Student("Cole Cy", "3"), Student("Best///Bo", "2"), Student("Abel Ann", "1"), Marker()}, 3);
  const std::vector<StudentRecord> before = folder.Records();
  EXPECT_EQ(folder.Run([&] { CheckOrder(t.s()); }),
            "Fatal Error reading data. Please call (555) 010-0199 for assistance.");
  EXPECT_EQ(test::Names(folder.Records()), test::Names(before));
}

// One blank record leaves nothing worth keeping, so the user is asked first. Yes calls the roll
// back port and ends the program; No carries on with the rebuild, which leaves fixdata.dat with an
// end marker alone.
TEST_F(StudentOrder, TheRebuildOffersTheRollBackForAnAlmostEmptyFile) {
  Use({StudentRecord(std::string(StudentRecord::kLength, ' '))}, 1);
  int rollBacks = 0;
  t.s().ports.maintenance.showRollBack = [&](ProgramState&) { ++rollBacks; };
  folder.answers = {ui::MsgResult::Yes};
  EXPECT_EQ(folder.Run([&] { RepairLostEndOfFileMarker(t.s()); }), "Data Rolled back program ends");
  ASSERT_EQ(folder.asked.size(), 1u);
  EXPECT_EQ(folder.asked[0].prompt, "There is no data here, would you like to try another copy?");
  EXPECT_EQ(rollBacks, 1);

  folder.answers = {ui::MsgResult::No};
  EXPECT_NE(folder.Run([&] { RepairLostEndOfFileMarker(t.s()); }), "Data Rolled back program ends");
  EXPECT_EQ(test::Names(test::ReadRecords(t, "fixdata.dat")), std::vector<std::string>{"zzz zzz"});
}

TEST_F(StudentOrder, TheRebuildChangesNothingWhenItWouldRemoveNothing) {
  Use({Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()}, 2);
  // Starts as true, so the false expected below can only have come from the call.
  bool rebuilt = true;
  EXPECT_EQ(folder.Run([&] { rebuilt = RepairLostEndOfFileMarker(t.s()); }), "");
  EXPECT_FALSE(rebuilt);
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  EXPECT_TRUE(core().studentFile.IsOpen());
}

TEST(StudentFileCensus, AsksForARebuildOnlyForALostMarkerOrARealShareOfWaste) {
  struct Case {
    StudentFileCensus census;
    bool rebuild;
  };
  // In each row the second to fourth numbers add up to the first, the record count. With 1000 of
  // 5000 in the fourth place no rebuild is asked for, with 400 of 550 it is, so the share decides
  // and not the amount. The last row has its flag set and asks for one at only six records.
  const std::vector<Case> cases{
      {{3601, 3600, 0, 1, false}, false},
      {{5000, 4000, 0, 1000, false}, false},
      {{550, 150, 0, 400, false}, true},
      {{150, 100, 49, 1, false}, false},
      {{6, 4, 1, 1, true}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(OpeningNeedsRebuild(c.census), c.rebuild) << c.census.records;
}

}  // namespace
}  // namespace kvt
