// Restart markers and fresh starts over whole grades: restart.dat's
// numbering, who gets an entry, where it lands in the history, the strip of
// every marker, and a cut at any write leaving each student old or new.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/settings/StaffFile.h"
#include "maintenance/endofterm/HeadEntryPass.h"
#include "maintenance/endofterm/FreshStarts.h"
#include "maintenance/endofterm/RestartMarkers.h"
#include "maintenance/endofterm/SchoolPasses.h"
#include "platform/fs/TextFile.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/HistoryTexts.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/FaultRun.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// Students are written straight to the student file and the tools run over them. Results are read
// back from the file rather than from the record buffer, so a pass that changed only memory would
// fail.
class EndOfTermToolsTest : public StandingFixture {
 protected:
  void SetUp() override {
    StandingFixture::SetUp();
    s().core.kvt.GradeCodes = "678";
    // Each line is a two-character key followed by the staff code, so o1 stands for offi. The
    // markers in these tests carry that key, and the file must be written before LoadStaffTable
    // reads it.
    WriteAll(s().fs, "teacher.dat", "n1none\r\no1offi*\r\nzzzzzz\r\n");
    LoadStaffTable(s());
  }
  // Record numbers start at 1 while the vector starts at 0. StudentCount is set to match, so
  // records left by a longer school written earlier lie beyond the count.
  void School(const std::vector<StudentRecord>& students) {
    for (std::uint32_t n = 1; n <= students.size(); ++n) core().studentFile.Write(n, students[n - 1].Bytes());
    core().StudentCount = static_cast<std::uint32_t>(students.size());
  }
  static StudentRecord Kid(char grade, const std::vector<std::string>& history, const std::string& flags = "??????") {
    return RecordBuilder().Name("Kid " + std::string(1, grade)).Grade(grade).Flags(flags).History(history).Build();
  }
  CoreState& core() { return s().core; }
  // Gives the entries newest first, including those that run on into extension records; a full
  // history with one more entry therefore comes back as 23 lines.
  Lines Whole(std::uint32_t n) { return HistoryTexts(s(), StudentRecord(core().studentFile.Read(n))); }
  StudentRecord Record(std::uint32_t n) { return StudentRecord(core().studentFile.Read(n)); }
};

TEST_F(EndOfTermToolsTest, MarkersAreNumberedAfterTheHighestAndStopAt999) {
  EXPECT_EQ(NextMarkerNumber({}), "001");
  EXPECT_EQ(NextMarkerNumber({"001Ro1001CDa", "041Ro1041CEb"}), "042");
  // The highest number counts, not the last line: 007 followed by 003 gives 008.
  EXPECT_EQ(NextMarkerNumber({"007Ro1007CDa", "003Ro1003CEb"}), "008");
  // The number has three digits, so after 999 there is none to give.
  EXPECT_EQ(NextMarkerNumber({"999Ro1999CDa"}), std::nullopt);
  // A line is the number, the eight-character history entry and the text. In "001Ro1001CDRestart
  // Marker" the entry is "Ro1001CD": R, the staff key o1, the number again and the day code CD.
  // MarkerEntry cuts out just that part.
  EXPECT_EQ(MarkerLine("001", "CD", "Restart Marker"), "001Ro1001CDRestart Marker");
  EXPECT_EQ(MarkerEntry("001Ro1001CDRestart Marker"), "Ro1001CD");
}

TEST_F(EndOfTermToolsTest, TheListShowsDateAndStaffCode) {
  WriteLines(s().fs, kRestartFile, {"001Ro1001" + DayCodeOf(1) + "Second semester", ""});
  const Lines lines = ReadMarkerLines(s());
  // The empty line in the file is passed over and yields no marker.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(MarkerDisplayLine(s(), lines[0]), "001 " + DateCode(s(), DayCodeOf(1)) + " offi Second semester");
}

TEST_F(EndOfTermToolsTest, AMarkerGoesToTheTickedGradesAndIntoDateOrder) {
  School({Kid('6', {Inf('A', 2, '1')}), Kid('7', {Inf('A', 2, '1')}), Kid('6', {Inf('A', 20, '1')}),
          Kid('8', {})});
  const std::string marker = "Ro1001" + Ago(10);
  // Three of the four students are in grades 6 and 8. The one with an empty history counts too,
  // unlike in a fresh start.
  EXPECT_EQ(PutMarkerInGrades(s(), marker, "68"), 3u);
  EXPECT_EQ(Whole(1), (Lines{Inf('A', 2, '1'), marker})) << "dated before the newest entry: sorted";
  EXPECT_EQ(Whole(2), (Lines{Inf('A', 2, '1')})) << "grade not ticked";
  EXPECT_EQ(Whole(3), (Lines{marker, Inf('A', 20, '1')}));
  EXPECT_EQ(Whole(4), (Lines{marker}));
  // A picked marker applied again is not doubled.
  EXPECT_EQ(PutMarkerInGrades(s(), marker, "678"), 1u);
  EXPECT_EQ(Whole(1), (Lines{Inf('A', 2, '1'), marker}));
  EXPECT_EQ(Whole(2), (Lines{Inf('A', 2, '1'), marker}));
}

TEST_F(EndOfTermToolsTest, AFullHistoryIsExtendedBeforeTheMarker) {
  // Twenty-two entries of 8 fill the 176 characters of the record, so the marker needs an
  // extension record to become the 23rd.
  School({Kid('6', NumberedEntries(22, 1))});
  const std::string marker = "Ro1001" + Ago(0);
  EXPECT_EQ(PutMarkerInGrades(s(), marker, "6"), 1u);
  const Lines whole = Whole(1);
  ASSERT_EQ(whole.size(), 23u);
  EXPECT_EQ(whole.front(), marker);
}

TEST_F(EndOfTermToolsTest, OneStudentsMarkerStaysAtTheHead) {
  School({Kid('6', {Inf('A', 2, '1')})});
  ReadCurrentRecord(s(), 1);
  const std::string marker = "Ro1002" + Ago(10);
  ASSERT_TRUE(PutMarkerOnStudent(s(), ShownStudent(s()), marker));
  // The marker is dated ten days ago and still stands before an entry two days old. Over whole
  // grades the same marker would have been sorted behind it.
  EXPECT_EQ(Whole(1), (Lines{marker, Inf('A', 2, '1')}));
  EXPECT_EQ(core().CurrentRecord.Bytes(), Record(1).Bytes()) << "the screen shows what was written";
  // Record number 0 means the student is not on file, so there is nowhere to write and the call
  // returns false.
  EXPECT_FALSE(PutMarkerOnStudent(s(), {0, Kid('6', {})}, marker)) << "a record on no file takes none";
}

// The record buffer's student after each pass: kept, read again with the
// bytes the pass wrote to it, also where the whole file was rewritten
// under it.
TEST_F(EndOfTermToolsTest, EachPassLeavesTheBuffersStudentAsOnFile) {
  const std::string marker = "Ro1003" + Ago(0);
  struct Row {
    const char* pass;
    std::function<void(ProgramState&)> run;
    std::uint32_t shownAfter;
  };
  // The first three passes take grades "67" and the student in the buffer is in grade 7, so they
  // reach the very record held there. School is written anew for each row, which keeps the rows
  // independent of each other.
  const std::vector<Row> rows = {
      {"markers removed", [](ProgramState& st) { RemoveMarkersInGrades(st, "67"); }, 2},
      {"marker put", [&](ProgramState& st) { PutMarkerInGrades(st, marker, "67"); }, 2},
      {"fresh start", [](ProgramState& st) { GiveGradesEntry(st, "FRESH-" + Ago(0), "67"); }, 2},
      {"staff keys flipped", [](ProgramState& st) { FlipStaffKeys(st); }, 2},
  };
  for (const Row& row : rows) {
    StudentRecord b = Kid('7', {Restart(3), Inf('A', 5, '1')});
    b.SetRestartSince(Ago(3));
    School({Kid('6', {Inf('A', 2, '1')}), b});
    ReadCurrentRecord(s(), 2);
    row.run(s());
    const StudentOnFile held = ShownStudent(s());
    EXPECT_EQ(held.recordNo, row.shownAfter) << row.pass;
    // Compares every byte of the buffer with the file. A stale buffer could later be written back
    // and undo the pass.
    EXPECT_EQ(held.record.Bytes(), Record(2).Bytes()) << row.pass;
  }
}

TEST_F(EndOfTermToolsTest, RemovingMarkersResetsRestartSince) {
  // Both students get the marker entry and the matching RestartSince by hand. The two must be
  // cleared together, or a record would name a restart its history no longer shows.
  StudentRecord a = Kid('6', {Restart(3), Inf('A', 5, '1')});
  a.SetRestartSince(Ago(3));
  StudentRecord b = Kid('7', {Restart(3), Inf('A', 5, '1')});
  b.SetRestartSince(Ago(3));
  School({a, b});
  WriteLines(s().fs, kRestartFile, {"001Ro1001" + Ago(3) + "Restart Marker"});

  RemoveMarkersInGrades(s(), "6");
  EXPECT_EQ(Whole(1), (Lines{Inf('A', 5, '1')}));
  // "--" is the value for no restart.
  EXPECT_EQ(Record(1).RestartSince(), "--");
  EXPECT_EQ(Whole(2), (Lines{Restart(3), Inf('A', 5, '1')})) << "grade not ticked";
  EXPECT_EQ(Record(2).RestartSince(), Ago(3));
  EXPECT_TRUE(s().fs.FileExists(kRestartFile)) << "markers remain in grade 7";

  // After this second pass no student holds a marker any more, and only now does restart.dat go.
  RemoveMarkersInGrades(s(), "678");
  EXPECT_EQ(Record(2).RestartSince(), "--");
  EXPECT_FALSE(s().fs.FileExists(kRestartFile));
}

TEST_F(EndOfTermToolsTest, FreshStartsPassOverWithdrawnOffTrackEmptyAndUntickedStudents) {
  struct Row {
    const char* what;
    StudentRecord student;
    bool given;
  };
  // Each row after the first differs from it in one respect, so a wrong result points to one rule.
  // Withdrawn is a W in the first flag and off track an O in the second.
  const std::vector<Row> rows = {
      {"on roll", Kid('6', {Inf('A', 2, '1')}), true},
      {"withdrawn", Kid('6', {Inf('A', 2, '1')}, "W?????"), false},
      {"off track", Kid('6', {Inf('A', 2, '1')}, "?O????"), false},
      {"no entries", Kid('6', {}), false},
      {"grade not ticked", Kid('8', {Inf('A', 2, '1')}), false},
  };
  std::vector<StudentRecord> school;
  for (const Row& row : rows) {
    StudentRecord r = row.student;
    // All five students start with the same non-default values, so a reset that reached a student
    // who was passed over would show up as well as one that was missed.
    r.SetConsequenceByte(9);
    r.SetLevelMarks("\\+2");
    school.push_back(r);
  }
  School(school);
  const std::string fresh = "FRESH-" + Ago(0);
  EXPECT_EQ(GiveGradesEntry(s(), fresh, "67"), 1u);
  for (std::uint32_t n = 1; n <= rows.size(); ++n) {
    const Lines whole = Whole(n);
    EXPECT_EQ(!whole.empty() && whole.front() == fresh, rows[n - 1].given) << rows[n - 1].what;
    EXPECT_EQ(Record(n).ConsequenceByte(), rows[n - 1].given ? 0 : 9) << rows[n - 1].what;
    // Only the middle character changes, from + to a point; the characters on either side of it
    // stay.
    EXPECT_EQ(Record(n).LevelMarks(), rows[n - 1].given ? "\\.2" : "\\+2") << rows[n - 1].what;
  }
}

TEST_F(EndOfTermToolsTest, AForcedLevelLeavesTheLadderAndSortsWhenOlder) {
  StudentRecord r = Kid('6', {Inf('A', 2, '1')});
  r.SetConsequenceByte(9);
  School({r});
  const std::string force = "FORCE1" + Ago(5);
  // Unlike a FRESH- entry, a FORCE1 entry leaves the consequence byte at 9. Being five days old,
  // it also goes behind the entry from two days ago.
  EXPECT_EQ(GiveGradesEntry(s(), force, "6"), 1u);
  EXPECT_EQ(Whole(1), (Lines{Inf('A', 2, '1'), force}));
  EXPECT_EQ(Record(1).ConsequenceByte(), 9);
}

TEST_F(EndOfTermToolsTest, TwoGroupsSwapOnlyTheirOwnKeys) {
  StudentRecord a = Kid('6', {});
  a.SetRollKey("ab");
  a.SetAdvisorKey("cd");
  StudentRecord b = Kid('7', {});
  b.SetRollKey("cd");
  b.SetAdvisorKey("ab");
  StudentRecord c = Kid('8', {});
  c.SetRollKey("ef");
  School({a, b, c});
  // Both directions have to happen in one step per student. Changing ab to cd for everyone and
  // then cd to ab would leave both groups in ab.
  EXPECT_EQ(SwapStaffKeys(s(), StudentField::RollKey, "ab", "cd"), 2u);
  EXPECT_EQ(Record(1).RollKey(), "cd");
  EXPECT_EQ(Record(2).RollKey(), "ab");
  EXPECT_EQ(Record(3).RollKey(), "ef");
  EXPECT_EQ(Record(1).AdvisorKey(), "cd") << "the other field stays";
  // A group swapped with itself changes no record and so counts none.
  EXPECT_EQ(SwapStaffKeys(s(), StudentField::AdvisorKey, "ab", "ab"), 0u);
  EXPECT_EQ(Record(2).AdvisorKey(), "ab");
  // Nobody has the key zz, so the swap becomes a one-way move of the single student with ab.
  EXPECT_EQ(SwapStaffKeys(s(), StudentField::AdvisorKey, "ab", "zz"), 1u);
  EXPECT_EQ(Record(2).AdvisorKey(), "zz");
}

TEST_F(EndOfTermToolsTest, AFlipExchangesRollAndAdvisorAndASecondPutsThemBack) {
  StudentRecord a = Kid('6', {});
  a.SetRollKey("ab");
  a.SetAdvisorKey("cd");
  School({a, Kid('7', {})});
  const std::string before = core().studentFile.ReadAllRecords();
  // The second student counts too, although its keys were never set here.
  EXPECT_EQ(FlipStaffKeys(s()), 2u);
  EXPECT_EQ(Record(1).RollKey(), "cd");
  EXPECT_EQ(Record(1).AdvisorKey(), "ab");
  FlipStaffKeys(s());
  // Compares the whole file, so the double flip may not disturb any other field of either record.
  EXPECT_EQ(core().studentFile.ReadAllRecords(), before);
}

TEST_F(EndOfTermToolsTest, TheDataSinceDateGoesToEveryStudentAndRecordFiveOffersIt) {
  std::vector<StudentRecord> kids;
  for (int k = 0; k < 6; ++k) kids.push_back(RecordBuilder().Name("Kid " + std::to_string(k)).DataSince(Ago(k)).Build());
  School(kids);
  // Record five has index 4 in the vector and was therefore given Ago(4).
  EXPECT_EQ(DataSinceOffered(s()), Ago(4));
  core().StudentCount = 2;
  EXPECT_EQ(DataSinceOffered(s()), Ago(0)) << "fewer than five: the first";
  core().StudentCount = 0;
  // With no student to take a date from, today's day code is offered.
  EXPECT_EQ(DataSinceOffered(s()), core().dj);
  // The count is restored first, because the six records are still on file and the pass below is
  // expected to reach all of them.
  core().StudentCount = 6;
  EXPECT_EQ(SetDataSinceAll(s(), Ago(30)), 6u);
  for (std::uint32_t n = 1; n <= 6; ++n) EXPECT_EQ(Record(n).DataSince(), Ago(30)) << n;
}

TEST_F(EndOfTermToolsTest, AZeroedHistoryHasRoomForTheNextEntry) {
  School({Kid('6', NumberedEntries(22, 1))});
  ZeroOutRecords(s());
  t.OpenDataFiles();
  const StudentRecord r = Record(1);
  // All slashes means 22 free slots. The history began full, so a next entry would otherwise have
  // needed an extension record.
  EXPECT_EQ(r.History(), std::string(176, '/'));
  EXPECT_TRUE(r.HistoryHasRoom());
  EXPECT_EQ(r.DataSince(), core().dj);
  EXPECT_EQ(r.LevelMarks(), "..4");
  EXPECT_EQ(t.Read("extend.dat"), ExtensionHeaderBytes(1));
}

// A cut at any write of the whole-grade tools, then the program's start:
// every student keeps its old history or has the new one whole.
using Census = std::map<std::uint32_t, Lines>;

// Sweep runs a tool once undisturbed to learn the old and the new histories. It then repeats the
// tool with a cut at the first write, the second and so on, and opens the files after each cut as
// the program would at its start.
class EndOfTermToolsCrashTest : public EndOfTermToolsTest {
 protected:
  // Every run needs the same starting files. The open files are closed before they are replaced,
  // and records.redo is removed so that nothing left by the previous cut can reach the fresh data.
  void Prepare() {
    s().core.studentFile.Close();
    s().core.extendFile.Close();
    std::filesystem::remove(t.root() / "records.redo");
    DataFolder folder(t);
    // The three students cover different paths: a full history that must be extended, one that
    // already holds a marker, and one whose newest entry is older than the entry being added.
    StudentRecord full = Kid('6', NumberedEntries(22, 1));
    full.SetName("Adams Ann");
    full.SetStudentID("S1");
    StudentRecord marked = Kid('6', {Inf('A', 2, '1'), Restart(4)});
    marked.SetName("Baker Bo");
    marked.SetStudentID("S2");
    StudentRecord later = Kid('7', {Inf('A', 20, '1')});
    later.SetName("Cole Cy");
    later.SetStudentID("S3");
    folder.Write({full, marked, later, Marker()});
    t.Write("extend.dat", ExtensionHeaderBytes(1));
    t.OpenDataFiles();
    CountStudents(s());
    // The full history runs on into an extension record.
    if (extended) PutMarkerInGrades(s(), "Ro1001" + Ago(30), "6");
  }
  // Stands for the next start of the program. The histories are read only after OpenFiles has run,
  // so they show what a user would find then and not the raw state at the cut.
  Census Started() {
    DataFolder folder(t);
    folder.answers = {ui::MsgResult::No};
    EXPECT_EQ(folder.Run([&] { OpenFiles(s()); }), "");
    Census census;
    for (std::uint32_t n = 1; n <= 3; ++n) census[n] = Whole(n);
    return census;
  }
  // A history running on into extension records is put in date order
  // after the rewrite: a cut between leaves its entries whole, out of order.
  static Lines Sorted(Lines l) {
    std::sort(l.begin(), l.end());
    return l;
  }
  // Must be set before Sweep is called, because each Prepare reads it.
  bool extended = false;
  void Sweep(const std::function<void()>& work) {
    Prepare();
    // The old state is taken through Started too, so all the states compared have been through the
    // same opening.
    const Census before = Started();
    Prepare();
    work();
    const Census after = Started();
    // A tool that changed nothing would pass every comparison below without proving anything.
    ASSERT_NE(before, after);
    std::uint64_t points = 0;
    for (const Cut cut : {Cut::Ends, Cut::Fails}) {
      bool reached = true;
      // There is no fixed number of writes. CutAt returns false once the work finishes before its
      // n-th write, and that ends the loop after one last comparison.
      for (std::uint64_t n = 1; reached; ++n) {
        Prepare();
        reached = CutAt(cut, n, work);
        points += reached ? 1 : 0;
        const Census now = Started();
        // Each student is judged alone, so some may be old and others new after the same cut. The
        // old history must match exactly, while the new one may differ in order.
        for (std::uint32_t k = 1; k <= 3; ++k)
          ASSERT_TRUE(now.at(k) == before.at(k) || Sorted(now.at(k)) == Sorted(after.at(k)))
              << "cut at " << n << ", student " << k;
      }
    }
    // Guards against a sweep in which hardly any cut took place and the comparisons saw only
    // finished runs.
    EXPECT_GT(points, 1u);
  }
};

TEST_F(EndOfTermToolsCrashTest, AMarkerOverGrades) {
  Sweep([&] { PutMarkerInGrades(s(), "Ro1002" + Ago(10), "67"); });
}

TEST_F(EndOfTermToolsCrashTest, AFreshStartOverGrades) {
  Sweep([&] { GiveGradesEntry(s(), "FRESH-" + Ago(10), "67"); });
}

TEST_F(EndOfTermToolsCrashTest, RemovingEveryMarker) {
  Sweep([&] { RemoveMarkersInGrades(s(), "67"); });
}

// The extension file is emptied only after no history names it.
TEST_F(EndOfTermToolsCrashTest, ZeroingOutEveryRecord) {
  extended = true;
  Sweep([&] { ZeroOutRecords(s()); });
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// Box i stands for the i-th grade code in use; boxes past the codes count
// for nothing, and codes past the boxes are never ticked.
TEST(TickedGradeCodes, EachTickedBoxGivesItsCodeInOrder) {
  // Boxes one, three and four are ticked, giving 9, B and C.
  EXPECT_EQ(TickedGradeCodes("9ABC", {true, false, true, true}), "9BC");
  EXPECT_EQ(TickedGradeCodes("9A", {true, true, true}), "9A");
  EXPECT_EQ(TickedGradeCodes("9ABC", {false, true}), "A");
  EXPECT_EQ(TickedGradeCodes("", {true}), "");
}

TEST(MarkerGrades, AMultiTrackSchoolReadsTheFirstEightBoxesOnly) {
  const std::string codes = "K123456789";
  const std::vector<bool> all(10, true);
  EXPECT_EQ(MarkerGrades(codes, all, false), codes);
  // All ten boxes are ticked, but the ninth and tenth are ignored, so the grades 8 and 9 drop out.
  EXPECT_EQ(MarkerGrades(codes, all, true), "K1234567");
}

}  // namespace
}  // namespace kvt::test
