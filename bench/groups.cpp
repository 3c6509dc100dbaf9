// Building a member list on a synthetic school: a whole grade (a quarter
// of the school) and the whole school (the "?" flag), against the floor:
// reading both data files into memory and walking every history entry
// once. Each build is one pass over the student file, whatever its size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/MedianReporter.h"
#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "bench/SyntheticSchool.h"
#include "groups/MemberList.h"
#include "tests/core/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kEntriesPerStudent = 40;

using School = synthetic::OpenedSchool;

void Floor(benchmark::State& st, School& school) {
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
}

void Build(benchmark::State& st, School& school, const GroupChoice& choice) {
  std::size_t members = 0;
  for (auto _ : st) members = BuildMemberList(school.s(), choice).rows.size();
  st.counters["members"] = static_cast<double>(members);
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {2000, 8000};
  const GroupChoice grade{.kind = GroupKind::Grade, .item = "10th"};
  const GroupChoice wholeSchool{.kind = GroupKind::Flag, .item = "?-whole school"};
  std::vector<std::unique_ptr<School>> schools;
  for (std::size_t size : sizes) {
    schools.push_back(std::make_unique<School>(size, kEntriesPerStudent));
    School* school = schools.back().get();
    const std::string suffix = "/" + std::to_string(size);
    benchmark::RegisterBenchmark(("Floor" + suffix).c_str(), [school](benchmark::State& st) { Floor(st, *school); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("MemberListOfAGrade" + suffix).c_str(),
                                 [school, grade](benchmark::State& st) { Build(st, *school, grade); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("MemberListOfTheSchool" + suffix).c_str(),
                                 [school, wholeSchool](benchmark::State& st) { Build(st, *school, wholeSchool); })
        ->Unit(benchmark::kMillisecond);
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-24s %9s %12s %10s\n", "case", "students", "ms per run", "x floor");
  for (std::size_t size : sizes) {
    const std::string suffix = "/" + std::to_string(size);
    const auto floor = reporter.Seconds("Floor" + suffix);
    for (const char* c : {"MemberListOfAGrade", "MemberListOfTheSchool"}) {
      const auto seconds = reporter.Seconds(c + suffix);
      if (floor && seconds)
        std::printf("%-24s %9zu %12.2f %10.2f\n", c, size, *seconds * 1e3, *seconds / *floor);
    }
  }
  benchmark::Shutdown();
  return 0;
}
