// Merge All: another installation's histories put above this file's by
// StudentID, unmatched students added, the other file's extension links
// never carried, the same file never merged twice, and a cut at every
// fault point leaving every history old or merged after the next opening.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "data/HistoryEntry.h"
#include "maintenance/developer/MergeAll.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/HistoryTexts.h"
#include "tests/support/CrashSweep.h"

namespace kvt {
namespace {

using test::Marker;
using test::NumberedEntries;

StudentRecord Student(const std::string& name, const std::string& id, const std::vector<std::string>& history) {
  return test::RecordBuilder().Name(name).StudentID(id).Grade('9').ChangeMark('W').History(history).Build();
}

// The first list is taken by value, so the caller's own list stays as it is. In the expectations
// the other school's entries come first, as they stand above the own ones.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Best Bo's history is full but one slot, so the merge has to extend it.
std::vector<StudentRecord> ThisSchool() {
  // With the three entries from the other file Best Bo would have 24, more than the record's own
  // slots hold, so older ones have to move to an extension.
  return {Student("Abel Ann", "100", NumberedEntries(2, 1)), Student("Best Bo", "200", NumberedEntries(21, 10)),
          Marker()};
}

// Each record tests one rule: Abel matches plainly, Best's ID has a leading blank, Cole appears
// twice under one new ID, and Dunn carries a link into the other extend.dat. The nameless record
// behind the end marker must not be taken in.
std::vector<StudentRecord> OtherSchool() {
  return {Student("Abel Ann", "100", NumberedEntries(2, 50)),
          Student("Best Bo", " 200", NumberedEntries(3, 60)),
          Student("Cole Cy", "300", NumberedEntries(1, 70)),
          Student("Cole Cy", "300", NumberedEntries(1, 80)),
          Student("Dunn Di", "400", {NumberedEntries(1, 90)[0], std::string(HistoryEntry::Link(2).Text())}),
          Marker(),
          test::RecordBuilder().Name("").Build()};
}

// Name, ID and the whole history of every record, in file order.
std::vector<std::string> Students(test::TestState& t) {
  // The loop runs one past StudentCount to take in the end marker, so a lost or misplaced marker
  // also shows as a difference.
  std::vector<std::string> out;
  for (std::uint32_t k = 1; k <= t.s().core.StudentCount + 1; ++k) {
    const StudentRecord r(t.s().core.studentFile.Read(k));
    std::string line = r.NameTrimmed() + "/" + r.StudentID();
    for (const std::string& e : test::HistoryTexts(t.s(), r)) line += " " + e;
    out.push_back(line);
  }
  return out;
}

// The state stands before the folder that is built on it, as members are built in the order they
// are declared.
class MergeAllTest : public ::testing::Test {
 protected:
  void Open() {
    folder.Write(ThisSchool());
    t.Write(kMergeSourceFile, test::RecordBytes(OtherSchool()));
    ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  }
  // MergeAll ends the program, so the tests close and open the files again to see what the next
  // start would find.
  void Reopen() {
    CloseDataFiles(t.s());
    ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  }
  // Record numbers start at 1, so the first student is HistoryOf(1).
  std::vector<std::string> HistoryOf(std::uint32_t k) {
    return test::HistoryTexts(t.s(), StudentRecord(t.s().core.studentFile.Read(k)));
  }
  test::TestState t;
  test::DataFolder folder{t};
};

// Abel and Best count as merged, Cole and Dunn as added. Cole's second record raises neither
// number.
TEST_F(MergeAllTest, PutsTheOtherHistoriesAboveOwnAndAddsTheUnmatched) {
  Open();
  EXPECT_EQ(folder.Run([&] { MergeAll(t.s()); }), "merge all");
  ASSERT_FALSE(folder.told.empty());
  EXPECT_NE(folder.told.back().find("of 2 students were merged and 2 students were added"), std::string::npos)
      << folder.told.back();
  // The one student is Best Bo, whose history outgrew his record.
  EXPECT_NE(folder.told.back().find("older entries of 1 students"), std::string::npos);
  Reopen();
  EXPECT_EQ(t.s().core.StudentCount, 4u);
  EXPECT_EQ(test::Names(folder.Records()), (std::vector<std::string>{"Abel Ann", "Best Bo", "Cole Cy", "Dunn Di", "zzz zzz"}));
  EXPECT_EQ(HistoryOf(1), Joined(NumberedEntries(2, 50), NumberedEntries(2, 1)));
  EXPECT_EQ(HistoryOf(2), Joined(NumberedEntries(3, 60), NumberedEntries(21, 10))) << "extended on the way";
  // Cole is added with entry 70, and then his second record puts 80 above it like the history of
  // any matched student.
  EXPECT_EQ(HistoryOf(3), Joined(NumberedEntries(1, 80), NumberedEntries(1, 70)))
      << "a second record of an added student merges into it";
  EXPECT_EQ(HistoryOf(4), NumberedEntries(1, 90)) << "the other installation's link is not carried";
}

// The files are reopened between the two merges, so the knowledge that this file was merged has to
// outlast a restart. A second merge would put the same histories in twice.
TEST_F(MergeAllTest, TheSameFileIsNotMergedTwice) {
  Open();
  EXPECT_EQ(folder.Run([&] { MergeAll(t.s()); }), "merge all");
  Reopen();
  const std::string merged = t.Read("maindata.dat");
  EXPECT_EQ(folder.Run([&] { MergeAll(t.s()); }), "");
  EXPECT_EQ(folder.told.back(), "This maindata.mrg has been merged already.");
  EXPECT_EQ(t.Read("maindata.dat"), merged);
}

// Each refusal is tested with one cause at a time: first sharing with the source file present,
// then no source file with sharing cleared. The student file must be the same after both.
TEST_F(MergeAllTest, RefusedWhereTheFileIsNotTheWholeTruthOrThereIsNoFile) {
  Open();
  const std::string before = t.Read("maindata.dat");
  t.s().core.sharing.SetSharedFolder("c:\\share\\");
  t.s().core.sharing.NetUserStatus = "edit";
  EXPECT_EQ(folder.Run([&] { MergeAll(t.s()); }), "");
  EXPECT_NE(folder.told.back().find("Only the Publisher"), std::string::npos);
  t.s().core.sharing.SetSharedFolder("");
  t.s().core.sharing.NetUserStatus.clear();
  t.s().fs.Kill(kMergeSourceFile);
  EXPECT_EQ(folder.Run([&] { MergeAll(t.s()); }), "");
  EXPECT_EQ(folder.told.back(), "There is no maindata.mrg in the data folder to merge.");
  EXPECT_EQ(t.Read("maindata.dat"), before);
}

// SweepWriter gets the steps apart: prepare builds the folder, merge is the step that is cut, and
// restarted opens the files again and reads what is left.
TEST(MergeAllCuts, EveryHistoryOldOrMergedAfterTheNextOpening) {
  const test::FolderStep prepare = [](test::TestState& t) {
    test::DataFolder f(t);
    f.Write(ThisSchool());
    t.Write(kMergeSourceFile, test::RecordBytes(OtherSchool()));
    f.Run([&] { OpenFiles(t.s()); });
  };
  const test::FolderStep merge = [](test::TestState& t) {
    test::DataFolder f(t);
    f.Run([&] { MergeAll(t.s()); });
  };
  // Reading happens after StartAgain, so any repair made at opening counts as part of the result.
  const std::function<std::vector<std::string>(test::TestState&)> restarted = [](test::TestState& t) {
    test::StartAgain(t);
    return Students(t);
  };
  test::SweepWriter<std::vector<std::string>>(
      prepare, merge, restarted, 5,
      [](const std::vector<std::string>& before, const std::vector<std::string>& after,
         const std::vector<std::string>& now, const test::CutPoint& at) {
        // The whole list is compared at once, so a file with one student merged and another still
        // old fails too, as does a missing student or end marker.
        EXPECT_TRUE(now == before || now == after) << at.Where() << ": " << testing::PrintToString(now);
      });
}

}  // namespace
}  // namespace kvt
