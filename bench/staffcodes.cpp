// Reassigning one staff code across a synthetic school: every student's
// RollKey, AdvisorKey and history entries and every extension record
// looked at in one StudentPass, the changed records of both files
// committed whole (extend.dat, then maindata.dat); against the floor of
// reading both data files and walking every history entry once. Each run
// gives the key back to where the run before took it, so every run
// changes the same records.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/MedianReporter.h"
#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "bench/SyntheticSchool.h"
#include "siteeditor/staff/StaffReassign.h"
#include "tests/core/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kEntriesPerStudent = 40;

class StaffSchool {
 public:
  explicit StaffSchool(std::size_t students) {
    options_.students = students;
    options_.entries = students * kEntriesPerStudent;
    summary_ = synthetic::OpenSyntheticSchool(state_, options_);
  }
  ProgramState& s() { return state_.s(); }
  std::size_t Students() const { return summary_.students; }

 private:
  test::TestState state_;
  synthetic::SchoolOptions options_;
  synthetic::SchoolSummary summary_;
};

void Floor(benchmark::State& st, StaffSchool& school) {
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
}

void Reassign(benchmark::State& st, StaffSchool& school) {
  bool back = false;
  StaffReassignment last;
  for (auto _ : st) {
    last = back ? ReassignStaffKey(school.s(), "zq", "b3") : ReassignStaffKey(school.s(), "b3", "zq");
    back = !back;
  }
  if (!last.Done()) st.SkipWithError(last.failure.c_str());
  st.counters["students changed"] = static_cast<double>(last.students);
  st.counters["extensions changed"] = static_cast<double>(last.extensions);
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {1000, 8000};
  std::vector<std::unique_ptr<StaffSchool>> schools;
  for (std::size_t size : sizes) {
    schools.push_back(std::make_unique<StaffSchool>(size));
    StaffSchool* school = schools.back().get();
    const std::string suffix = "/" + std::to_string(size);
    benchmark::RegisterBenchmark(("Floor" + suffix).c_str(), [school](benchmark::State& st) { Floor(st, *school); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Reassign" + suffix).c_str(),
                                 [school](benchmark::State& st) { Reassign(st, *school); })
        ->Unit(benchmark::kMillisecond);
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-12s %9s %12s %10s\n", "case", "students", "ms per run", "x floor");
  for (std::size_t size : sizes) {
    const std::string suffix = "/" + std::to_string(size);
    const auto floor = reporter.Seconds("Floor" + suffix);
    const auto reassign = reporter.Seconds("Reassign" + suffix);
    if (floor && reassign)
      std::printf("%-12s %9zu %12.2f %10.1f\n", "Reassign", size, *reassign * 1e3, *reassign / *floor);
  }
  benchmark::Shutdown();
  return 0;
}
