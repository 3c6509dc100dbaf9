// Every repair and record-writing path, cut short at each of its writes,
// syncs, renames and removals in turn: the next start must find every
// student exactly once, with the history it had before or after.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <set>

#include "core/records/HistoryGrowth.h"
#include "core/records/LostRecords.h"
#include "core/records/OpenFiles.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentFileOrder.h"
#include "core/records/StudentPass.h"
#include "core/records/StudentFileRebuild.h"
#include "core/settings/MergeGradeLevel.h"
#include "tests/support/DataFolderFixture.h"
#include "tests/support/HistoryTexts.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt {
namespace {

using test::Marker;
using test::RecordBuilder;
using test::Student;
using test::Unwritten;

using History = std::vector<std::string>;
// Student (name and ID) -> the whole history of each live record of it.
using Census = std::map<std::string, std::vector<History>>;

Census TakeStudentCensus(ProgramState& s) {
  Census census;
  RecordFile& file = s.core.studentFile;
  for (std::uint32_t k = 1; k <= file.RecordCount(); ++k) {
    const StudentRecord r(file.Read(k));
    if (IsBlankRecordName(r.Name()) || r.IsEndMarker()) continue;
    census[r.NameTrimmed() + "/" + r.StudentID()].push_back(test::HistoryTexts(s, r));
  }
  return census;
}

// A start as the user makes it: the opening repeated while a repair asks
// for a relaunch (twice at most).
Census Restart(test::TestState& t) {
  test::DataFolder folder(t);
  folder.answers = {ui::MsgResult::No};
  for (int start = 0; start < 3; ++start) {
    if (folder.Run([&] { OpenFiles(t.s()); }).empty()) return TakeStudentCensus(t.s());
  }
  ADD_FAILURE() << "no start reached the end of the opening";
  return {};
}

struct WritePath {
  const char* what;
  std::function<void(test::TestState&)> setUp;    // the folder before
  std::function<void(ProgramState&)> operation;   // on the opened files
  // Work that only a later step takes up again (not the opening): run
  // after the restart, as the program would, before the folder is counted.
  std::function<void(ProgramState&)> takenUpAgain = nullptr;
};

// The restart, and the step that takes the path up again where it has one.
Census Settle(test::TestState& t, const WritePath& path) {
  Census census = Restart(t);
  if (!path.takenUpAgain) return census;
  {
    test::DataFolder folder(t);
    folder.answers = {ui::MsgResult::No};
    folder.Run([&] { path.takenUpAgain(t.s()); });
  }
  t.s().core.studentFile.Close();
  t.s().core.extendFile.Close();
  return Restart(t);
}

// Opens the files as the running program has them, then runs the path.
void OpenAndRun(test::TestState& t, const WritePath& path) {
  test::DataFolder folder(t);
  t.OpenDataFiles();
  CountStudents(t.s());
  path.operation(t.s());
}

History Entries(int count, int firstDay) {
  History out;
  for (const std::string& e : test::NumberedEntries(count, firstDay)) out.emplace_back(HistoryEntry(e).Text());
  return out;
}

StudentRecord WithHistory(const std::string& name, const std::string& id, int entries, int firstDay) {
  return RecordBuilder().Name(name).StudentID(id).ChangeMark('W').History(test::NumberedEntries(entries, firstDay)).Build();
}

// Students out of order, one twice (a true duplicate), one far from its place.
std::vector<StudentRecord> UnsortedSchool() {
  return {WithHistory("Zorn Zed", "9", 3, 40), WithHistory("Abel Ann", "1", 2, 10),
          WithHistory("Cole Cy", "3", 5, 20),  WithHistory("Cole Cy", "3", 5, 20),
          WithHistory("Best Bo", "2", 1, 30),  RecordBuilder().Name("Dunn Di").StudentID("4").ChangeMark('R').Build(),
          Marker()};
}

// The students only the rescue copy holds go back at the next Close too.
void RecoverAtClose(ProgramState& s) {
  s.core.School = "shut down";
  RecoverLostRecords(s);
}

std::vector<WritePath> Paths() {
  return {
      {"the order check",
       [](test::TestState& t) { test::DataFolder(t).Write(UnsortedSchool()); },
       [](ProgramState& s) { CheckOrder(s); }},
      {"the order check on a pass's copy of the file",
       [](test::TestState& t) { test::DataFolder(t).Write(UnsortedSchool()); },
       [](ProgramState& s) {
         const StudentPass pass(s);
         CheckOrder(s);
       }},
      {"one record moved into place",
       [](test::TestState& t) {
         test::DataFolder(t).Write({Student("Best Bo", "2"), Student("Cole Cy", "3"), Student("Dunn Di", "4"),
                                    Student("Eddy Ed", "5"), WithHistory("Abel Ann", "1", 4, 10), Marker()});
       },
       [](ProgramState& s) {
         std::uint32_t recNo = 5;
         TestAlpha(s, recNo);
       }},
      {"the rebuild of a file with blank records",
       [](test::TestState& t) {
         test::DataFolder(t).Write({WithHistory("Abel Ann", "1", 2, 10), Unwritten(), Student("Best Bo", "2"),
                                    Marker(), Marker(), Student("Cole Cy", "3"), Marker()});
       },
       [](ProgramState& s) { RepairLostEndOfFileMarker(s); }},
      {"a merge of another grade",
       [](test::TestState& t) {
         test::DataFolder(t).Write({Student("Cole Cy", "3"), Student("Eddy Ed", "5"), Marker()});
         t.Write(kMergeGradeFile, test::RecordBytes({WithHistory("Abel Ann", "1", 3, 10), Student("Dunn Di", "4"),
                                                     Marker()}));
       },
       [](ProgramState& s) { MergeGradeLevel(s); }},
      {"an entry that extends a full history",
       [](test::TestState& t) {
         test::DataFolder(t).Write({Student("Abel Ann", "1"), WithHistory("Best Bo", "2", 22, 1), Marker()});
       },
       [](ProgramState& s) {
         ReadCurrentRecord(s, 2);
         AddHistoryEntry(s, HistoryEntry(Entries(1, 90).front()));
       }},
      {"the lost-record recovery at shut-down",
       [](test::TestState& t) {
         test::DataFolder(t).Write({WithHistory("Dunn Di", "4", 3, 10), Marker()});
         t.Write("safeNet.bkp", test::RecordBytes({WithHistory("Abel Ann", "1", 2, 20), Student("Cole Cy", "3"),
                                                   WithHistory("Dunn Di", "4", 3, 10), Marker()}));
       },
       [](ProgramState& s) { RecoverAtClose(s); }, [](ProgramState& s) { RecoverAtClose(s); }},
      {"the opening itself",
       [](test::TestState& t) {
         test::DataFolder(t).Write(UnsortedSchool());
         t.Write("setDataSince", "");
       },
       [](ProgramState& s) { OpenFiles(s); }},
  };
}

// What the folder holds after the path ran to its end, and before.
struct Outcomes {
  Census before, after;
};

Outcomes OutcomesOf(const WritePath& path) {
  Outcomes o;
  {
    test::TestState t;
    path.setUp(t);
    o.before = Settle(t, path);
  }
  test::TestState t;
  path.setUp(t);
  test::EndReason([&] { OpenAndRun(t, path); });  // a rebuild ends the run
  t.s().core.studentFile.Close();
  t.s().core.extendFile.Close();
  o.after = Settle(t, path);
  return o;
}

void ExpectEveryStudentOnce(const Census& found, const Outcomes& o, const std::string& where) {
  std::set<std::string> students;
  for (const auto& [student, _] : o.before) students.insert(student);
  for (const auto& [student, _] : o.after) students.insert(student);
  for (const std::string& student : students) {
    const auto at = found.find(student);
    if (at == found.end()) {
      ADD_FAILURE() << where << ": " << student << " is lost";
      continue;
    }
    EXPECT_EQ(at->second.size(), 1u) << where << ": " << student << " is there " << at->second.size() << " times";
    const History& h = at->second.front();
    const auto matches = [&](const Census& c) { return c.count(student) && c.at(student).front() == h; };
    EXPECT_TRUE(matches(o.before) || matches(o.after)) << where << ": the history of " << student << " is torn";
  }
  EXPECT_EQ(found.size(), students.size()) << where << ": a record nobody had";
}

// refusal: the errno of a share that refuses to rename over a file, 0 for none.
void CutShortAtEveryPoint(const WritePath& path, bool endTheProcess, int refusal, const test::SweepPart& part) {
  fault_points::RefuseRenamingOver(refusal);
  struct Allowed {
    ~Allowed() { fault_points::RefuseRenamingOver(0); }
  } allowedAfter;
  SCOPED_TRACE(path.what);
  const Outcomes outcomes = OutcomesOf(path);
  ASSERT_FALSE(outcomes.before.empty());
  bool reachedFirst = false;
  for (std::uint64_t n = part.First();; n += part.Step()) {
    test::TestState t;
    path.setUp(t);
    const auto run = [&] { OpenAndRun(t, path); };
    const bool reached = endTheProcess ? test::EndsAtFaultPoint(n, run) : test::FailsAtFaultPoint(n, run);
    t.s().core.studentFile.Close();
    t.s().core.extendFile.Close();
    ExpectEveryStudentOnce(Settle(t, path), outcomes, std::string(path.what) + ", cut at point " + std::to_string(n));
    reachedFirst = reachedFirst || (n == 1 && reached);
    if (!reached || ::testing::Test::HasFailure()) break;
  }
  if (part.Holds(1)) {
    EXPECT_TRUE(reachedFirst) << "the path wrote nothing";
  }
}

// Each path cut each way (a kill's sweeps, the longest, in parts): one
// test each, so gtest's shards spread the sweeps. refusal: of a share that
// refuses to rename over a file, where the old file steps aside for the new
// one and the next start puts it back.
struct CutWay {
  std::size_t path;
  bool end;
  int refusal;
  test::SweepPart part;
};

std::vector<CutWay> EveryPathEveryWay() {
  std::vector<CutWay> out;
  for (std::size_t path = 0; path < Paths().size(); ++path) {
    for (const auto& [end, refusal] : {std::pair{true, 0}, {false, 0}, {true, EACCES}, {false, EEXIST}, {false, EPERM}}) {
      const std::uint64_t parts = end ? 3 : 1;
      for (std::uint64_t p = 0; p < parts; ++p) out.push_back({path, end, refusal, {p, parts}});
    }
  }
  return out;
}

class CrashSafety : public ::testing::TestWithParam<CutWay> {};

TEST_P(CrashSafety, EveryPathCutAtAnyPointKeepsEveryStudentOnce) {
  CutShortAtEveryPoint(Paths()[GetParam().path], GetParam().end, GetParam().refusal, GetParam().part);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, CrashSafety, ::testing::ValuesIn(EveryPathEveryWay()),
                         [](const ::testing::TestParamInfo<CutWay>& paramInfo) {
                           const CutWay& w = paramInfo.param;
                           return "Path" + std::to_string(w.path) + (w.end ? "Ended" : "Failed") +
                                  (w.refusal ? "RefusingErrno" + std::to_string(w.refusal) : "") + w.part.Name();
                         });

}  // namespace
}  // namespace kvt
