// A second student file merged in at start: its students join the school's
// with their staff keys made this school's, all in name order at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StudentRecord.h"
#include "startup/repairs/StudentFileMerge.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

using test::Marker;
using test::Student;

// Checks that a second student file is joined to the school's file in name order, with its staff
// keys translated by code into the school's own. The fixture's Start plays one program start:
// MergeNewData takes NewData.dat in, the data files open, and MergeMaindata joins what waits in
// maindata.merge. ConvertStaffKeys is also tested alone on raw record bytes. Start leaves the
// student file open, so a test that starts twice closes it in between.
StudentRecord Keyed(const std::string& name, const std::string& id, const std::string& roll,
                    const std::string& advisor) {
  StudentRecord r = Student(name, id);
  r.SetRollKey(roll);
  r.SetAdvisorKey(advisor);
  return r;
}

class StudentFileMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.s().core.StaffTable = {{"aa", "smi"}, {"ab", "jon*"}, {"ac", "lee"}, {"zz", "zzzz"}};
  }
  // The two steps of one start: the file taken in, the settings loaded,
  // the merge.
  std::string Start() {
    return folder.Run([&] {
      // A file taken in here is merged by the same start, because maindata.merge is looked for
      // only after this step.
      if (t.Exists("NewData.dat")) MergeNewData(t.s());
      t.OpenDataFiles();
      if (t.Exists("maindata.merge")) MergeMaindata(t.s());
    });
  }

  // Declared before folder, which is built from it.
  test::TestState t;
  test::DataFolder folder{t};
};

TEST(ConvertStaffKeys, EachKeyGoesThroughItsCodeToThisSchoolsKeyOrIsKept) {
  std::vector<std::string> incoming = {Keyed("Abel Ann", "1", "k1", "k2").Bytes(),
                                       Keyed("Best Bo", "2", "k3", "k9").Bytes(), Marker().Bytes()};
  const StaffRows staff = {{"aa", "smi"}, {"ab", "jon*"}, {"zz", "zzzz"}};
  // k1 goes by its first line k1jon to the row jon*, key ab, and k1smi is passed over; k2 goes by
  // smi to aa. k3 and k9 find no key here, which makes the 2.
  const int unmatched = ConvertStaffKeys(incoming, {"k1jon", "k2smi", "k1smi", "k3xyz"}, staff);
  EXPECT_EQ(StudentRecord(incoming[0]).RollKey(), "ab") << "the first line of a key counts";
  EXPECT_EQ(StudentRecord(incoming[0]).AdvisorKey(), "aa");
  EXPECT_EQ(StudentRecord(incoming[1]).RollKey(), "k3") << "a code this school does not know";
  EXPECT_EQ(StudentRecord(incoming[1]).AdvisorKey(), "k9") << "a key the incoming staff file does not list";
  EXPECT_EQ(unmatched, 2);
}

TEST_F(StudentFileMergeTest, TheIncomingStudentsJoinTheSchoolInOrderWithThisSchoolsKeys) {
  // The marker between the two students is a deleted record. All three markers, two here and one
  // incoming, end up behind the four students.
  folder.Write({Keyed("Cole Cy", "3", "aa", "ab"), Marker(), Keyed("Dunn Di", "4", "ac", "ac"), Marker()});
  t.Write("NewData.dat", test::RecordBytes({Keyed("Abel Ann", "1", "k1", "k2"), Keyed("Best Bo", "2", "k2", "k1"),
                                            Marker()}));
  t.Write("newteacher.dat", "k1lee\r\nk2jon\r\n");
  EXPECT_EQ(Start(), "");
  const std::vector<StudentRecord> file = folder.Records();
  EXPECT_EQ(test::Names(file),
            (std::vector<std::string>{"Abel Ann", "Best Bo", "Cole Cy", "Dunn Di", "zzz zzz", "zzz zzz", "zzz zzz"}));
  // k1 means lee here, so ac, and k2 means jon, so ab: Abel Ann gets ac and ab, Best Bo ab and ac.
  EXPECT_EQ(file[0].RollKey() + file[0].AdvisorKey() + file[1].RollKey() + file[1].AdvisorKey(), "acababac");
  EXPECT_EQ(file[2].RollKey() + file[2].AdvisorKey() + file[3].RollKey(), "aaabac") << "the school's keys stay";
  for (const char* gone : {"NewData.dat", "newteacher.dat", "maindata.merge", "maindata.merged"}) {
    EXPECT_FALSE(t.Exists(gone)) << gone;
  }
  EXPECT_GE(t.s().core.StudentCount, 4u) << "every student counted for this run";
}

TEST_F(StudentFileMergeTest, WithoutAStaffFileTheIncomingKeysStayAsTheyAre) {
  folder.Write({Keyed("Cole Cy", "3", "aa", "ab"), Marker()});
  t.Write("NewData.dat", test::RecordBytes({Keyed("Abel Ann", "1", "k1", "k2"), Marker()}));
  EXPECT_EQ(Start(), "");
  const std::vector<StudentRecord> file = folder.Records();
  EXPECT_EQ(test::Names(file), (std::vector<std::string>{"Abel Ann", "Cole Cy", "zzz zzz", "zzz zzz"}));
  EXPECT_EQ(file[0].RollKey() + file[0].AdvisorKey(), "k1k2");
}

// A merge left unfinished still holds its incoming students only in
// maindata.merge: a new NewData.dat waits for the start after.
TEST_F(StudentFileMergeTest, ANewFileWaitsWhileAnEarlierMergeIsUnfinished) {
  folder.Write({Student("Cole Cy", "3"), Marker()});
  // With maindata.merge already there, the first start merges only Abel Ann; the second takes in
  // Best Bo. Each incoming file adds its end marker, so there are 2 markers and then 3.
  t.Write("maindata.merge", test::RecordBytes({Student("Abel Ann", "1"), Marker()}));
  t.Write("NewData.dat", test::RecordBytes({Student("Best Bo", "2"), Marker()}));
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(test::Names(folder.Records()), (std::vector<std::string>{"Abel Ann", "Cole Cy", "zzz zzz", "zzz zzz"}));
  EXPECT_TRUE(t.Exists("NewData.dat"));
  t.s().core.studentFile.Close();
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(test::Names(folder.Records()),
            (std::vector<std::string>{"Abel Ann", "Best Bo", "Cole Cy", "zzz zzz", "zzz zzz", "zzz zzz"}));
}

}  // namespace
}  // namespace kvt
