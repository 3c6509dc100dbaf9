// Each start-up repair cut short at every write, sync, rename and removal
// in turn (the process ended there, or the step failing): after the next
// start the data folder holds exactly the students it held before the
// repair or exactly those the whole repair gives, each once, with staff
// keys converted once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/records/StudentFileRebuild.h"
#include "data/StudentRecord.h"
#include "startup/YearNames.h"
#include "startup/repairs/DdrsRemoval.h"
#include "startup/repairs/FreshWorkingFolder.h"
#include "startup/repairs/RecoveryFiles.h"
#include "startup/repairs/StudentFileMerge.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;
using test::Marker;
using test::Student;

// Builds a data folder, cuts a repair off at one fault point, runs what the next start does, and
// compares the students left with two reference results. Each RepairPath brings its set-up, the
// repair and the next start; CutWork picks the work that is cut, Settle runs the next start and
// reads the result, and Outcome makes the references the same way without a cut. The sweep takes a
// new TestState at every point, so no point depends on the one before.
constexpr const char* kStudentsHere = "c:\\kvt\\kvt21\\maindata.dat";

// name/ID/keys/restart of every live record, sorted.
using Students = std::vector<std::string>;

// A missing file gives an empty list instead of a failed read. Duplicates stay in, so a student
// present twice makes the list differ from both references, while sorting and skipping blank and
// end-marker records keep order and deleted records out of the comparison.
Students StudentsOf(test::TestState& t) {
  Students out;
  if (!t.Exists(kStudentsHere)) return out;
  for (const StudentRecord& r : test::ReadRecords(t, kStudentsHere)) {
    if (IsBlankRecordName(r.Name()) || r.IsEndMarker()) continue;
    out.push_back(r.NameTrimmed() + "/" + r.StudentID() + "/" + r.RollKey() + r.AdvisorKey() + "/" + r.RestartSince());
  }
  std::sort(out.begin(), out.end());
  return out;
}

StudentRecord KeyedBoth(const std::string& name, const std::string& id, const std::string& roll) {
  StudentRecord r = Student(name, id);
  r.SetRollKey(roll);
  r.SetAdvisorKey(roll);
  return r;
}

StudentRecord RestartedNoEntries(const std::string& name, const std::string& id) {
  StudentRecord r = Student(name, id);
  r.SetRestartSince("BC");
  return r;
}

std::string NameField28(const std::string& name) { return name + std::string(28 - name.size(), ' '); }

struct RepairPath {
  const char* what;
  std::function<void(test::TestState&)> setUp;
  std::function<void(ProgramState&)> run;
  // What the next start does with the folder the cut left.
  std::function<void(test::TestState&)> nextStart;
};

// Each step runs only when its file is there, so this serves both as the start that is cut and as
// the start after it. Work cut earlier does not reach the two closes, which is why the sweep
// closes the files again.
void MergeStart(test::TestState& t) {
  if (t.Exists("NewData.dat")) MergeNewData(t.s());
  t.OpenDataFiles();
  if (t.Exists("maindata.merge")) MergeMaindata(t.s());
  t.s().core.studentFile.Close();
  t.s().core.extendFile.Close();
}

// The position in this list is the number in the test names. CutWork and the sweep pick their
// special cases by the text of what, so a text changed here must be changed there too.
std::vector<RepairPath> Paths() {
  return {
      {"the rescue copy",
       [](test::TestState& t) {
         test::DataFolder(t).Write({Student("Smith, John", "1"), RestartedNoEntries("Abel Ann", "2"), Student("Lee,, Ann", "3"),
                                    Marker(), RestartedNoEntries("Zeta Zed", "4")});
         t.Write("SafeNet.bkp", "an old rescue copy");
       },
       [](ProgramState& s) { PrepareRecoveryFiles(s); },
       [](test::TestState& t) { PrepareRecoveryFiles(t.s()); }},
      {"the DDRS removal",
       [](test::TestState& t) {
         test::DataFolder(t).Write({Student("Abel Ann", "1"), Student("Best Bo", "2"), Marker(), Student("Cole Cy", "3"),
                                    Marker()});
         t.Write("Log.dat", "9/14/2021 7:55:00 AM " + NameField28("Best Bo") + "recovered in DDRS\r\n");
         t.Write("ddrs.dat", "");
       },
       [](ProgramState& s) { WeGotDDRS(s); },
       [](test::TestState& t) {
         if (t.Exists("ddrs.dat")) test::EndReason([&] { WeGotDDRS(t.s()); });
         PrepareRecoveryFiles(t.s());
       }},
      {"the merge of a second student file",
       [](test::TestState& t) {
         t.s().core.StaffTable = {{"aa", "smi"}, {"ab", "jon"}, {"zz", "zzzz"}};
         test::DataFolder(t).Write({KeyedBoth("Cole Cy", "3", "aa"), Marker()});
         t.Write("NewData.dat", test::RecordBytes({KeyedBoth("Abel Ann", "1", "k1"), KeyedBoth("Best Bo", "2", "k2"), Marker()}));
         // The aajon line shows up a key converted twice: k2 goes by smi to aa, and a second pass
         // would take aa by jon to ab. The school's own Cole Cy, already on aa, would move to ab
         // as well if the conversion touched that record.
         t.Write("newteacher.dat", "k1jon\r\nk2smi\r\naajon\r\n");
       },
       [](ProgramState&) {}, MergeStart},
      {"the fresh working directory",
       [](test::TestState& t) {
         SetYearNames(t.s());
         t.Write(t.s().BasePath() + "KVTpath.txt", "c:\\kvt\\kvt21\r\n");
         test::DataFolder(t).Write({Student("Old Olga", "1"), Student("Old Otto", "2"), Marker()});
         t.Write("sharing.txt", "\"Publish\",\"c:\\shared\"\r\n");
         fs::create_directories(t.DataFolder() / "Notes");
         fs::create_directories(t.root() / "shared");
         // The shared file has no student in common with the local one, so a mix such as New Nina
         // with Old Olga matches neither reference.
         t.Write("c:\\shared\\maindata.BM3.kvt21", test::RecordBytes({Student("New Nina", "3"), Marker()}));
         for (const char* name : {"extend", "teacher", "kvt", "site"}) {
           t.Write(std::string("c:\\shared\\") + name + ".kvt21", name);
         }
       },
       [](ProgramState& s) { RefreshWorkingDirectory(s); },
       [](test::TestState& t) {
         t.s().startup.DataFolder = "c:\\kvt\\kvt21";
         FinishFreshWorkingDirectory(t.s());
       }},
  };
}

// The merge runs as two steps of one start; its cut work is that start.
std::function<void()> CutWork(test::TestState& t, const RepairPath& path) {
  // The merge's own run is empty, so without this branch its sweep would reach no fault point. The
  // returned functions hold their arguments by reference and must not outlive them.
  if (std::string(path.what) == "the merge of a second student file") return [&t] { MergeStart(t); };
  return [&t, &path] { path.run(t.s()); };
}

struct Settled {
  Students students;
  bool notesInDataFolder = true;
};

Settled Settle(test::TestState& t, const RepairPath& path) {
  test::DataFolder folder(t);
  folder.answers = {ui::MsgResult::Yes};
  folder.Run([&] { path.nextStart(t); });
  return {StudentsOf(t), t.s().fs.FolderExists("c:\\kvt\\kvt21\\Notes")};
}

// Even without the repair the folder goes through the next start. For the merge, NewData.dat is
// then still there and MergeStart takes it in, so both references hold the merged students.
Settled Outcome(const RepairPath& path, bool runTheRepair) {
  test::TestState t;
  path.setUp(t);
  if (runTheRepair) {
    test::DataFolder folder(t);
    folder.answers = {ui::MsgResult::Yes};
    folder.Run(CutWork(t, path));
  }
  return Settle(t, path);
}

void CutShortAtEveryPoint(const RepairPath& path, bool endTheProcess, const test::SweepPart& part) {
  SCOPED_TRACE(path.what);
  const Settled before = Outcome(path, false), after = Outcome(path, true);
  // StudentsOf gives an empty list for a missing file, so an empty reference would let a lost
  // student file pass.
  ASSERT_FALSE(after.students.empty());
  bool reachedSecond = false;
  // There is no upper bound here: the first n that the work does not reach is an uncut run, which
  // is checked like the others and ends the loop.
  for (std::uint64_t n = part.First();; n += part.Step()) {
    test::TestState t;
    path.setUp(t);
    bool reached = false;
    {
      test::DataFolder folder(t);
      folder.answers = {ui::MsgResult::Yes};
      const std::function<void()> work = CutWork(t, path);
      reached = endTheProcess ? test::EndsAtFaultPoint(n, work) : test::FailsAtFaultPoint(n, work);
    }
    // The cut can leave these open; they are closed so that the next start opens the files as they
    // now are on disk.
    t.s().core.studentFile.Close();
    t.s().core.extendFile.Close();
    const Settled found = Settle(t, path);
    const std::string where = std::string(path.what) + ", cut at point " + std::to_string(n);
    EXPECT_TRUE(found.students == before.students || found.students == after.students)
        << where << ": " << ::testing::PrintToString(found.students);
    if (std::string(path.what) == "the fresh working directory") {
      EXPECT_TRUE(found.notesInDataFolder) << where << ": the notes are not in the data folder";
    }
    if (std::string(path.what) == "the rescue copy") {
      EXPECT_EQ(t.Read("SafeNet.bkp"), t.Read("maindata.dat")) << where;
    }
    reachedSecond = reachedSecond || (n == 2 && reached);
    if (!reached || ::testing::Test::HasFailure()) break;
  }
  // Only the part that covers point 2 can have set the flag. Without this check a path that meets
  // no fault point would pass after one uncut run.
  if (part.Holds(2)) {
    EXPECT_TRUE(reachedSecond) << "the path wrote nothing";
  }
}

// Each repair, ended and failed, in parts: one test each, so gtest's
// shards spread the sweeps.
struct CutRepair {
  std::size_t path;
  bool end;
  test::SweepPart part;
};

std::vector<CutRepair> EveryRepairBothWays() {
  constexpr std::uint64_t kParts = 3;
  std::vector<CutRepair> out;
  for (std::size_t path = 0; path < Paths().size(); ++path) {
    for (bool end : {true, false}) {
      for (std::uint64_t p = 0; p < kParts; ++p) out.push_back({path, end, {p, kParts}});
    }
  }
  return out;
}

class RepairsCrashSafety : public ::testing::TestWithParam<CutRepair> {};

TEST_P(RepairsCrashSafety, EveryRepairCutAtAnyPointLeavesEveryStudentOnce) {
  CutShortAtEveryPoint(Paths()[GetParam().path], GetParam().end, GetParam().part);
}

INSTANTIATE_TEST_SUITE_P(EveryRepair, RepairsCrashSafety, ::testing::ValuesIn(EveryRepairBothWays()),
                         [](const ::testing::TestParamInfo<CutRepair>& paramInfo) {
                           return "Repair" + std::to_string(paramInfo.param.path) +
                                  (paramInfo.param.end ? "Ended" : "Failed") + paramInfo.param.part.Name();
                         });

}  // namespace
}  // namespace kvt
