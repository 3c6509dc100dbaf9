// Sampling a custom group and flagging a listed group automatically, on
// the synthetic school, against the floor (both data files read whole,
// every history entry walked once). A sample is one pass a rule; a level
// rule recomputes the standing of each record it tests. Automatic
// flagging finds each of 1,000 members by ID and writes its one record.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/MedianReporter.h"
#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "bench/SyntheticSchool.h"
#include "groups/AutoFlag.h"
#include "groups/CustomGroups.h"
#include "groups/FlagChanges.h"
#include "groups/GroupLists.h"
#include "groups/MemberChanges.h"
#include "groups/MemberList.h"
#include "tests/core/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;
constexpr std::size_t kFlaggedMembers = 1000;

// One school serves every case, so a case that changes the records must put them back before the
// next one runs.
class School {
 public:
  School() {
    options_.students = kStudents;
    // The total for the whole school, not a figure for each student: 8,000 * 40 = 320,000 entries
    // asked for.
    options_.entries = kStudents * 40;
    summary_ = synthetic::OpenSyntheticSchool(state_, options_);
  }
  ProgramState& s() { return state_.s(); }
  // Taken from the summary of the school as it was built, so the floor walks by that count and not
  // by the one asked for.
  std::size_t Students() const { return summary_.students; }

 private:
  test::TestState state_;
  synthetic::SchoolOptions options_;
  synthetic::SchoolSummary summary_;
};

// DoNotOptimize keeps the result of the walk in use, so the compiler cannot drop the work being
// timed.
void Floor(benchmark::State& st, School& school) {
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
}

// The count shown is that of the last run, not a sum over the runs.
void Sample(benchmark::State& st, School& school, const std::vector<std::string>& rules) {
  long members = 0;
  for (auto _ : st) members = SampleCustomGroup(school.s(), rules).numberInGroup;
  st.counters["members"] = static_cast<double>(members);
}

// The walk of automatic flagging without prompts: each member found by
// its ID and flagged; the flag taken out again between runs, untimed.
void AutoFlagWalk(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  // The list and its IDs are gathered before the timed loop, so the figures hold only the lookups
  // and the flagging.
  const MemberList whole = BuildMemberList(s, {.kind = GroupKind::Flag, .item = "?-whole school"});
  std::vector<std::string> ids;
  // Column 3 of a row is used as the ID. A list of fewer than 1,000 rows gives fewer IDs, and the
  // case then does less work than its name says.
  for (std::size_t k = 0; k < whole.rows.size() && ids.size() < kFlaggedMembers; ++k) ids.push_back(whole.rows[k][3]);
  std::size_t flagged = 0;
  for (auto _ : st) {
    // Set back for each run, so the counter reports the members flagged in one run.
    flagged = 0;
    for (const std::string& id : ids) {
      // The lookup has to come first: the test and the flagging below both work on the current
      // record.
      if (!FindListedStudent(s, {"", id})) continue;
      if (SmartFlagQualifies(s.core.CurrentRecord.History(), s.core.dj, 400, false) &&
          AddFlagToCurrent(s, '%') == FlagAddEnd::Added)
        ++flagged;
    }
    // Each run has to start without the flags of the run before, or it would meet members already
    // flagged. The timer runs again before the loop goes round.
    st.PauseTiming();
    RemoveFlagMembers(s, '%');
    st.ResumeTiming();
  }
  st.counters["flagged"] = static_cast<double>(flagged);
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  School school;
  ProgramState& s = school.s();
  const std::string allStar = "0-" + s.core.site.LevelTitles[0];
  const std::vector<std::string> items = GradeItems(s);
  // The middle grade of the list: with 13 items, 13 / 2 = 6 picks items[6]. The fixed text stands
  // in only when the list is empty.
  const std::string grade = items.empty() ? "10th" : items[items.size() / 2];
  const std::vector<std::string> codes = StaffCodeItems(s.core.StaffTable);
  const std::string roll = codes.empty() ? "smit" : codes.front();
  const std::vector<std::string> gradeLessAllStars = {"add all grade: " + grade, "exclude all QX: " + allStar};
  const std::vector<std::string> schoolAllStars = {"add all QX: " + allStar};
  const std::vector<std::string> rollOfAGrade = {"add all roll: " + roll, "limit to grade: " + grade};
  // The lambdas copy this pointer and their rules; the school itself must outlive
  // RunSpecifiedBenchmarks.
  School* at = &school;
  benchmark::RegisterBenchmark("Floor", [at](benchmark::State& st) { Floor(st, *at); })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SampleRollOfAGrade", [at, rollOfAGrade](benchmark::State& st) {
    Sample(st, *at, rollOfAGrade);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SampleGradeLessAllStars", [at, gradeLessAllStars](benchmark::State& st) {
    Sample(st, *at, gradeLessAllStars);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SampleAllStarsOfSchool", [at, schoolAllStars](benchmark::State& st) {
    Sample(st, *at, schoolAllStars);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("AutoFlag1000Members", [at](benchmark::State& st) { AutoFlagWalk(st, *at); })
      ->Unit(benchmark::kMillisecond);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-26s %12s %10s\n", "case", "ms per run", "x floor");
  const auto floor = reporter.Seconds("Floor");
  // These names must match the registered ones exactly. A case without a time, or a run without
  // the floor, prints no row. A floor of 0.020 s and a case of 0.050 s print 50.00 and 2.50.
  for (const char* c : {"SampleRollOfAGrade", "SampleGradeLessAllStars", "SampleAllStarsOfSchool", "AutoFlag1000Members"}) {
    const auto seconds = reporter.Seconds(c);
    if (floor && seconds) std::printf("%-26s %12.2f %10.2f\n", c, *seconds * 1e3, *seconds / *floor);
  }
  benchmark::Shutdown();
  return 0;
}
