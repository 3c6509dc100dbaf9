// The repair panel's student-file tools: the file before and after each,
// the next opening taking a rebuilt file over, and every write cut short
// at each fault point leaving each student once, old or new.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/records/StudentFile.h"
#include "core/records/OpenFiles.h"
#include "data/StudentRecord.h"
#include "maintenance/repairs/DataShift.h"
#include "maintenance/repairs/StudentFileRepairs.h"
#include "platform/fs/FaultPoints.h"
#include "platform/text/ByteText.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt {
namespace {

using test::Marker;
using test::Student;

// Runs the repair tools on small student files and compares the records before and after. The pure
// helpers are checked with tables first. The fixture tests then write a file, open it, run one
// tool and read the file back; a tool that rebuilds leaves its result in fixdata.dat, which the
// next OpenFiles puts in place of maindata.dat. The last test repeats the tools with a cut at each
// fault point in turn, always reopening before it compares.
class StudentFileRepairs : public ::testing::Test {
 protected:
  StudentFileRepairs() { folder.answers = {ui::MsgResult::OK}; }
  void Open(const std::vector<StudentRecord>& records) {
    folder.Write(records);
    // Run gives the reason the program ended, so an empty string means it went on. Tools that need
    // a relaunch are therefore expected to return something else.
    ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  }
  std::string Run(const std::function<void(ProgramState&)>& tool) {
    return folder.Run([&] { tool(t.s()); });
  }
  std::vector<std::string> AskedPrompts() {
    std::vector<std::string> out;
    for (const ui::MessageRequest& q : folder.asked) out.push_back(q.prompt);
    return out;
  }

  // Must stay above folder, which is built from it.
  test::TestState t;
  test::DataFolder folder{t};
};

struct BlankNameCase {
  const char* what;
  std::vector<StudentRecord> before;
  std::vector<std::string> after;
  // Counts every record dropped, old end markers included, so a healthy file still gives 1.
  std::uint32_t leftOut;
};

TEST(WithoutBlankNames, KeepsEveryStudentOnceThenOneFreshMarker) {
  StudentRecord markerWithHistory = Marker();
  markerWithHistory.SetStudentID("S0099");
  // The third case leaves out four: the marker with an ID, the name starting with a tab and the
  // two plain markers. Zyyy Placeholder sorts close to the marker but is kept. The accented name
  // is written as two literals because the b and e after \xC9 are hex digits and would be read
  // into the escape.
  const std::vector<BlankNameCase> cases{
      {"proper names and their marker", {Student("Abel Ann"), Student("Best Bo"), Marker()}, {"Abel Ann", "Best Bo", "zzz zzz"}, 1},
      {"a lost marker: blanks and unwritten records between students",
       {Student("Abel Ann"), Student(""), test::Unwritten(), Student("Cole Cy")},
       {"Abel Ann", "Cole Cy", "zzz zzz"},
       2},
      {"deleted records, a placeholder and a name starting with a tab",
       {Student("Zyyy Placeholder"), markerWithHistory, Student("\tTab Tom"), Student("Dunn Di"), Marker(), Marker()},
       {"Zyyy Placeholder", "Dunn Di", "zzz zzz"},
       4},
      {"an accented capital is a student", {Student("\xC9" "bert Eve"), Marker()}, {"\xC9" "bert Eve", "zzz zzz"}, 1},
      {"no records at all", {}, {"zzz zzz"}, 0},
  };
  for (const BlankNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BlankNameRemoval removal = WithoutBlankNames(test::RecordBytes(c.before));
    std::vector<StudentRecord> after;
    // The result is one run of bytes, cut back into records of kLength to compare names.
    for (std::size_t at = 0; at < removal.records.size(); at += StudentRecord::kLength)
      after.emplace_back(std::string_view(removal.records).substr(at, StudentRecord::kLength));
    EXPECT_EQ(test::Names(after), c.after);
    EXPECT_EQ(removal.leftOut, c.leftOut);
    EXPECT_EQ(after.back().Bytes(), EndMarkerRecord().Bytes()) << "the marker carries nobody's ID or history";
  }
}

TEST(WithoutLineEnds, DropsCarriageReturnsAndTheLineFeedsRightAfterThem) {
  // In the fourth case the first line feed goes with its carriage return, the second stays because
  // it no longer follows one directly, and the final carriage return goes, leaving ab, a line feed
  // and cd.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"ab\r\ncd", "abcd"}, {"ab\rcd", "abcd"}, {"ab\ncd", "ab\ncd"}, {"ab\r\n\ncd\r", "ab\ncd"}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(WithoutLineEnds(in), out) << in;
}

TEST(NextMarkerRecord, OneAfterTheLastWholeRecordOrNoneForAPartialOne) {
  // Takes a size in bytes and gives a record number counted from 1: 25600 bytes hold 100 records,
  // so the marker goes to 101. Zero is free to mean a partial record, as even an empty file gives
  // 1.
  EXPECT_EQ(NextMarkerRecord(100 * 256), 101u);
  EXPECT_EQ(NextMarkerRecord(0), 1u);
  EXPECT_EQ(NextMarkerRecord(100 * 256 + 1), 0u);
  EXPECT_EQ(NextMarkerRecord(100 * 256 - 128), 0u);
}

TEST(NeedsPseudoID, OnlyAnIDWhoseNumberIsZero) {
  // The number is read from the front: AB123 counts as zero because it begins with letters, while
  // 12AB below gives 12 and leading blanks are skipped.
  for (const char* id : {"", "0", "AB123", "  ", "000"}) EXPECT_TRUE(NeedsPseudoID(id)) << id;
  for (const char* id : {"123", "0012", " 7", "12AB"}) EXPECT_FALSE(NeedsPseudoID(id)) << id;
}

TEST_F(StudentFileRepairs, RemoveBlankNamesLeavesTheRebuiltFileForTheNextOpening) {
  Open({Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker()});
  t.s().core.studentFile.Write(3, Student("", "").Bytes());  // a lost marker, a blank behind it
  t.s().core.studentFile.Write(4, Student("Cole Cy", "3").Bytes());
  // Taken after the two writes above, so the comparison shows what the tool did to the file and
  // not the test's own damage.
  const std::string before = t.Read("maindata.dat");
  EXPECT_NE(Run(RemoveBlankNames), "");
  EXPECT_EQ(AskedPrompts(), (std::vector<std::string>{"Remove blank names?"}));
  EXPECT_EQ(folder.told.back(), " 1 blank names found. Relaunch your program.");
  EXPECT_EQ(t.Read("maindata.dat"), before) << "the open file is not changed in place";

  // This opening takes fixdata.dat over, which is why it is gone afterwards.
  ASSERT_EQ(folder.Run([&] { OpenFiles(t.s()); }), "");
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  EXPECT_EQ(test::Names(folder.Records()), (std::vector<std::string>{"Abel Ann", "Best Bo", "Cole Cy", "zzz zzz"}));
  // The end marker is a record in the file but not a student.
  EXPECT_EQ(t.s().core.StudentCount, 3u);
}

TEST_F(StudentFileRepairs, RemoveBlankNamesCancelledChangesNothing) {
  Open({Student("Abel Ann", "1"), Marker()});
  folder.answers = {ui::MsgResult::Cancel};
  EXPECT_EQ(Run(RemoveBlankNames), "");
  EXPECT_FALSE(t.Exists("fixdata.dat"));
  // After Cancel the program goes on, so the student file must still be open for it.
  EXPECT_TRUE(t.s().core.studentFile.IsOpen());
}

TEST_F(StudentFileRepairs, ResetEndMarkerWritesAFreshMarkerAfterTheLastRecord) {
  // 99 students and a marker make 100 records, so the new marker belongs at record 101, index 100
  // in the list read back.
  std::vector<StudentRecord> hundred = test::Students(99);
  hundred.push_back(Marker());
  Open(hundred);
  // Puts a real student in the record buffer, so a marker written from the buffer would show.
  t.s().core.CurrentRecord = Student("Abel Ann", "77");
  EXPECT_NE(Run(ResetEndMarker), "");
  EXPECT_EQ(AskedPrompts(), (std::vector<std::string>{"Reset maindata marker at record # 101"}));
  EXPECT_EQ(folder.told.back(), "Marker set. Now relaunch the program.");
  const std::vector<StudentRecord> after = folder.Records();
  ASSERT_EQ(after.size(), 101u);
  EXPECT_EQ(after[100].Bytes(), EndMarkerRecord().Bytes()) << "not a copy of the record buffer";
}

TEST_F(StudentFileRepairs, ResetEndMarkerOnAPartialRecordRemovesLineEndsInstead) {
  Open({Student("Abel Ann", "1"), Marker()});
  t.s().core.studentFile.Close();
  const std::string whole = t.Read("maindata.dat");
  // Adds three bytes, a line end inside the first record and a carriage return at the end. The
  // size is then no multiple of 256, so NextMarkerRecord gives 0 and the tool strips line ends
  // without asking.
  t.Write("maindata.dat", whole.substr(0, 100) + "\r\n" + whole.substr(100) + "\r");
  t.OpenDataFiles();
  EXPECT_NE(Run(ResetEndMarker), "");
  EXPECT_TRUE(folder.asked.empty());
  EXPECT_EQ(folder.told.back(), "DR. KVT has tried to repair your maindata file ... please launch again.");
  // Stripping must give back exactly the bytes from before the damage, in the file kept for the
  // next opening.
  EXPECT_EQ(t.Read("fixdata.dat"), whole);
}

TEST_F(StudentFileRepairs, PseudoIDsGoOnlyToStudentsWithoutANumber) {
  std::vector<StudentRecord> records = test::Students(8);
  // Indexes count from 0 and record numbers from 1, so this is record 7, which gets 40007.
  records[6].SetStudentID("AB12");
  records[2].SetStudentID("");
  records[4].SetStudentID("0345");
  records[0].SetStudentID("123");
  records.push_back(Marker());
  Open(records);
  t.Write("PseudoID", "");
  // Loads record 3, whose ID is blank, into the buffer, to show later that the buffer does not
  // keep the old ID.
  ReadCurrentRecord(t.s(), 3);
  EXPECT_EQ(Run(CreatePseudoIDs), "");
  std::vector<std::string> ids;
  for (const StudentRecord& r : folder.Records()) ids.push_back(Trim(r.StudentID()));
  // A new ID is 40000 plus the record number: record 2 becomes 40002. Records 1 and 5 have a
  // number already and keep it, 0345 with its leading zero.
  EXPECT_EQ(ids, (std::vector<std::string>{"123", "40002", "40003", "40004", "0345", "40006", "40007", "40008", ""}))
      << "IDs beginning with letters get one too; the marker past j none";
  EXPECT_FALSE(t.Exists("PseudoID"));
  // The buffer's student, blank-ID before, is read again with its new ID.
  const StudentOnFile held = ShownStudent(t.s());
  EXPECT_EQ(held.recordNo, 3u);
  EXPECT_EQ(Trim(held.record.StudentID()), "40003");
  EXPECT_EQ(folder.told.back(), "Pseudo ID numbers have been added to your student records.");
}

// Each tool cut at every write, sync, rename and removal (the process
// ended there, or the step failing): after the next opening the students
// are those before or those after, each once.
struct RepairCut {
  const char* what;
  std::function<void(ProgramState&)> tool;
  std::vector<StudentRecord> records;
  // Used for every message box of the run; the data shift case needs Yes instead.
  ui::MsgResult answer = ui::MsgResult::OK;
};

// Every record's name and ID in file order, so a dropped blank shows.
std::vector<std::string> FileRecords(test::TestState& t) {
  std::vector<std::string> out;
  for (const StudentRecord& r : test::ReadRecords(t, "maindata.dat"))
    out.push_back(r.NameTrimmed() + "/" + r.StudentID() + "/" + r.History());
  return out;
}

TEST(StudentFileRepairCuts, EveryStudentOnceOldOrNewAfterTheNextOpening) {
  std::vector<StudentRecord> withBlanks{Student("Abel Ann", "1"), Student(""), Student("Best Bo", ""), Marker(), Marker()};
  // Has no end marker, so resetting it adds a record and the file before and after differ.
  std::vector<StudentRecord> lostMarker{Student("Abel Ann", "1"), Student("Best Bo", "2")};
  StudentRecord shifted = Student("Cole Cy", "3");
  shifted.SetHistory("0915smi 02" + std::string(166, '/'));
  const auto checkShift = [](ProgramState& s) {
    // Set inside the tool because each run starts from a new TestState. The code smi is the one
    // found in the shifted history above.
    s.core.StaffTable = {{"aa", "smi"}};
    CheckForDataShift(s);
  };
  const std::vector<RepairCut> cuts{{"remove blank names", RemoveBlankNames, withBlanks},
                                    {"reset the end marker", ResetEndMarker, lostMarker},
                                    {"pseudo IDs", CreatePseudoIDs, withBlanks},
                                    {"data shift", checkShift, {Student("Abel Ann", "1"), shifted, Marker()}, ui::MsgResult::Yes}};
  for (const RepairCut& c : cuts) {
    // Both kinds of cut are tried: a step that fails lets the tool carry on and react, an ended
    // process does not.
    for (test::Cut cut : {test::Cut::Fails, test::Cut::Ends}) {
      // The whole repair, then the opening, gives the new students.
      std::vector<std::string> before, after;
      {
        test::TestState t;
        test::DataFolder f(t);
        f.answers = {c.answer};
        f.Write(c.records);
        f.Run([&] { OpenFiles(t.s()); });
        // Read after the opening, not straight after Write, so that anything opening does to the
        // file is not counted as the tool's work.
        before = FileRecords(t);
        f.Run([&] { c.tool(t.s()); });
        f.Run([&] { OpenFiles(t.s()); });
        after = FileRecords(t);
      }
      // If the tool changed nothing, the check in the loop below could not tell old from new and
      // would prove little.
      ASSERT_NE(before, after) << c.what;
      for (std::uint64_t n = 1;; ++n) {
        SCOPED_TRACE(std::string(c.what) + " " + test::CutText(cut, n));
        // A new folder for every cut, so that leftovers of one interrupted repair cannot affect
        // the next.
        test::TestState t;
        test::DataFolder f(t);
        f.answers = {c.answer};
        f.Write(c.records);
        // Stays outside the cut, so that the fault points counted are the tool's own.
        f.Run([&] { OpenFiles(t.s()); });
        const bool reached = test::CutAt(cut, n, [&] { c.tool(t.s()); });
        // An interrupted tool may leave its files open; both are closed here, as the end of the
        // process would do, before the next opening.
        t.s().core.studentFile.Close();
        t.s().core.extendFile.Close();
        f.Run([&] { OpenFiles(t.s()); });
        const std::vector<std::string> now = FileRecords(t);
        EXPECT_TRUE(now == before || now == after) << testing::PrintToString(now);
        // An n that is not reached means the tool ran to its end uncut; that pass is still
        // checked, then the loop stops.
        if (!reached) break;
        // Keeps a tool that never runs out of fault points from looping forever.
        ASSERT_LT(n, 200u);
      }
    }
  }
}

}  // namespace
}  // namespace kvt
