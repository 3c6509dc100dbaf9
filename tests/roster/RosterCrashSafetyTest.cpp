// Every file the roster writes, ended (as a kill would end it) and failed
// at each of its writes, syncs, renames and removals in turn, then the
// program started again: every student is there once, old or new, its
// exceptions.tmp lines and the room-number file go with it, and a student's confirmation file and
// notes carry the ID its record carries.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <variant>

#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "roster/BioEdit.h"
#include "roster/ConsequenceMask.h"
#include "roster/NewStudent.h"
#include "roster/StudentDelete.h"
#include "roster/import/ImportData.h"
#include "roster/rooms/RoomNumbers.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/core/StandingFixture.h"
#include "tests/support/CrashSweep.h"

namespace kvt::test {
namespace {

using namespace kvt::roster;

// Runs each roster writer on the same small data folder, interrupts it at one point after another,
// starts the program again and compares what is then on disk. A Folder is the picture taken after
// such a restart, held against the folder before the writer and the folder after a complete run.
// The last test needs no sweep: it plants an unfinished append with its journal by hand and lets
// the restart complete it.
struct Folder {
  // The list keeps doubles apart: a student written twice gives two entries under one name, which
  // does not equal the one-entry list of the old or new state.
  std::map<std::string, std::vector<std::string>> students;  // name -> each record of it
  std::optional<std::vector<std::string>> exceptions;
  std::vector<std::string> idFiles;  // the confirmation files and note files there
  std::optional<std::vector<std::string>> rooms;
  bool markerLeft = false;
  bool operator==(const Folder&) const = default;
};

// Baker's two files under the old ID S2 and under the new ID 1002. Both pairs are probed so that a
// rename stopped half way shows up as a mixture.
const char* const kIdFiles[] = {"Confirmations\\S2.txt", "Confirmations\\1002.txt", "NotesKVT21\\S2\\General.txt",
                                "NotesKVT21\\1002\\General.txt"};

void PrepareFolder(TestState& t) {
  StudentRecord cole = Student("Cole Cy", "S3");
  cole.SetRollKey("R1");  // a room placeholder
  // The order fixes the record numbers: Baker is record 2, and the writers below address him by
  // that number.
  DataFolder(t).Write({Student("Adams Amy", "S1"), Student("Baker Bob", "S2"), cole, Marker()});
  t.Write("RoomNumbers.txt", "R1Room 12\r\nR2Room 14\r\n");
  t.s().fs.MkDir("Confirmations");
  t.Write("Confirmations\\S2.txt", "a slip\r\n");
  t.s().fs.MkDir("NotesKVT21");
  t.s().fs.MkDir("NotesKVT21\\S2");
  t.Write("NotesKVT21\\S2\\General.txt", "a note\r\n");
  t.Write("exceptions.tmp", "AA,AA,AA\r\n");
}

Folder Restarted(TestState& t) {
  // The restart comes before the first look, so the picture holds what recovery left and not the
  // raw state of the cut.
  StartAgain(t);
  Folder f;
  if (t.Exists("exceptions.tmp")) f.exceptions = t.Lines("exceptions.tmp");
  for (const char* file : kIdFiles)
    if (t.Exists(file)) f.idFiles.push_back(file);
  f.markerLeft = t.Exists("IdRename.redo");
  if (t.Exists("RoomNumbers.txt")) f.rooms = t.Lines("RoomNumbers.txt");
  for (const StudentRecord& r : ReadRecords(t, "maindata.dat"))
    if (!r.IsEndMarker()) f.students[r.NameTrimmed()].push_back(r.Bytes());
  return f;
}

// The roster's writers need the staff codes and grades the site gives.
void OpenRosterAndRun(TestState& t, const std::function<void(ProgramState&)>& work) {
  OpenAndRun(t, [&](ProgramState& s) {
    s.core.StaffTable = {{"aa", "smi"}, {"ab", "jon"}, {"ad", "none"}, {"zz", "zzzz"}};
    s.core.kvt.GradeCodes = "K78";
    work(s);
  });
}

void EditBaker(ProgramState& s, const std::function<void(StudentBoxes&)>& change) {
  const StudentRecord kept(s.core.studentFile.Read(2));
  StudentBoxes boxes = BioBoxesOf(s, kept);
  boxes.roll = "smi";
  boxes.advisor = "smi";
  boxes.date = "09-01-21";
  boxes.grade = "7";
  change(boxes);
  const auto planned = PlanBioEdit(s, kept, 2, boxes);
  // A refused plan saves nothing; throwing keeps such a case from passing as a writer that was
  // swept.
  if (std::holds_alternative<BioRefusal>(planned)) throw std::runtime_error(std::get<BioRefusal>(planned).message);
  (void)SaveBioEdit(s, 2, std::get<BioEdit>(planned), false);
}

struct Writer {
  const char* what;
  std::function<void(ProgramState&)> work;
};

std::vector<Writer> Writers() {
  return {
      {"a student added",
       [](ProgramState& s) {
         NewStudent student;
         student.record = NewStudentRecord();
         student.record.SetName("Young Zoe");
         student.record.SetStudentID("2001");
         student.rollCode = student.advisorCode = "none";
         AddNewStudent(s, student);
       }},
      {"a name and phone edited", [](ProgramState& s) { EditBaker(s, [](StudentBoxes& b) { b.name = "bobby baker"; b.phone = "1"; }); }},
      {"an ID changed with its files", [](ProgramState& s) { EditBaker(s, [](StudentBoxes& b) { b.id = "1002"; }); }},
      {"a student deleted", [](ProgramState& s) { DeleteStudentRecord(s, 2, StudentRecord(s.core.studentFile.Read(2))); }},
      {"an import changing an ID and a phone",
       [](ProgramState& s) {
         const ImportFile file = SplitImportFile("Adams,Amy,S1,555-1111\nBaker,Bob,1002,555-2222\n");
         ImportRun run;
         // One letter for each column of the lines above: l takes Adams, f Amy, n S1 and p the
         // phone. The flag is true for n and p, the columns this case changes, so the names have
         // to find the student.
         for (const char c : std::string("lfnp")) run.plan.columns.push_back({c, c == 'n' || c == 'p'});
         run.lines = &file.lines;
         const ImportOutcome out = ImportData(s, run);
         if (out.end == ImportEnd::WriteFailed) throw std::runtime_error(out.failure);
       }},
      {"an import changing every phone (the student file alone)",
       [](ProgramState& s) {
         const ImportFile file = SplitImportFile("S1,555-1111\nS2,555-2222\nS3,555-3333\n");
         ImportRun run;
         // Here n is not flagged: the ID finds the student and the phone alone is replaced.
         for (const char c : std::string("np")) run.plan.columns.push_back({c, c == 'p'});
         run.lines = &file.lines;
         const ImportOutcome out = ImportData(s, run);
         if (out.end == ImportEnd::WriteFailed) throw std::runtime_error(out.failure);
       }},
      {"room numbers resolved", [](ProgramState& s) { (void)ResolveRoomNumbers(s, {{"R1", "aa"}}, {"R2Room 14"}); }},
      {"a consequence mask set",
       [](ProgramState& s) { (void)WriteConsequenceMask(s, 2, StudentRecord(s.core.studentFile.Read(2)), 22); }},
  };
}

// The ID the record of Baker carries, and whether its files carry the same.
bool FilesFollowTheRecord(const Folder& f) {
  std::string id;
  // Matched by the start of the name, so Baker is still found after the writer that edits his
  // first name.
  for (const auto& [name, records] : f.students)
    if (name.rfind("Baker", 0) == 0) id = RTrim(StudentRecord(records.front()).StudentID());
  if (id.empty()) return true;  // deleted: its files are not in question
  const std::vector<std::string> expected = {"Confirmations\\" + id + ".txt", "NotesKVT21\\" + id + "\\General.txt"};
  std::vector<std::string> sorted = f.idFiles;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> wanted = expected;
  std::sort(wanted.begin(), wanted.end());
  return sorted == wanted;
}

// One test a writer, so the shards spread the sweeps.
class RosterCrashSafetyOfWriter : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RosterCrashSafetyOfWriter, EveryWriterCutShortLeavesTheOldOrTheNewFolder) {
  const Writer writer = Writers().at(GetParam());
  SCOPED_TRACE(writer.what);
  SweepWriter<Folder>(
      PrepareFolder, [&](TestState& t) { OpenRosterAndRun(t, writer.work); }, Restarted, 2,
      [](const Folder& before, const Folder& after, const Folder& now, const CutPoint& at) {
        const std::string where = at.Where();
        // Records, exceptions.tmp and the room file must come from the same side: where a writer
        // changes both, new records beside old exceptions.tmp lines fail both halves. The ID files
        // are left out because the next check ties them to the record.
        EXPECT_TRUE((now.students == before.students && now.exceptions == before.exceptions && now.rooms == before.rooms) ||
                    (now.students == after.students && now.exceptions == after.exceptions && now.rooms == after.rooms))
            << where << ": the records and exceptions.tmp are not one state";
        EXPECT_TRUE(FilesFollowTheRecord(now)) << where << ": the files do not carry the record's ID";
        if (at.cut == Cut::Ends) {
          EXPECT_FALSE(now.markerLeft) << where << ": the start left the rename marker";
        }
      },
      [](const Folder& after) {
        // The complete run is checked too, since comparing cut runs with a wrong end state would
        // prove nothing.
        ASSERT_FALSE(after.markerLeft);
        ASSERT_TRUE(FilesFollowTheRecord(after));
      });
}

// The range is taken from the list itself, so a writer added to Writers gets its own test without
// a change here.
INSTANTIATE_TEST_SUITE_P(EachWriter, RosterCrashSafetyOfWriter, ::testing::Range(std::size_t{0}, Writers().size()));

// A power cut inside the import's append to exceptions.tmp, or after it,
// before the set's journal went: the start appends what is missing, once.
TEST(RosterCrashSafety, TheStartFinishesACutAppendWithoutLosingOrDoublingALine) {
  const std::string old = "AA,AA,AA\r\n", added = "BB,1002,Baker Bob\r\nCC,S3,Cole Cy\r\n";
  const std::string other = "DD,S1,Adams Amy\r\n";  // appended by another writer after the cut
  struct Case {
    const char* what;
    std::string found, expected;
  };
  // The cut lengths count into added: 7 bytes give BB,1002 with the rest of the line missing, and
  // 19 are exactly the first line, 17 characters and its CR LF. In the last two cases another
  // writer's line is there as well and must survive.
  for (const Case& c : {Case{"nothing appended yet", old, old + added},
                        Case{"all appended", old + added, old + added},
                        Case{"half a line appended", old + added.substr(0, 7), old + added},
                        Case{"one line appended", old + added.substr(0, 19), old + added},
                        Case{"all appended, then another line", old + added + other, old + added + other},
                        Case{"another line first", old + other, old + other + added}}) {
    SCOPED_TRACE(c.what);
    TestState t;
    PrepareFolder(t);
    t.Write("exceptions.tmp", c.found);
    t.Write("exceptions.tmp.set", added);
    // The journal line names the file of pending lines, the file they go to and that file's length
    // before the append, here 10 bytes. The length stays that of old even where found is longer,
    // since it describes the file before anything was appended.
    t.Write("dataset.redo", "exceptions.tmp.set\texceptions.tmp\t" + std::to_string(old.size()) + "\r\n");
    const Folder now = Restarted(t);
    EXPECT_EQ(t.Read("exceptions.tmp"), c.expected);
    EXPECT_FALSE(t.Exists("exceptions.tmp.set"));
    EXPECT_FALSE(t.Exists("dataset.redo"));
    EXPECT_EQ(now.students.size(), 3u);
  }
}

}  // namespace
}  // namespace kvt::test
