// The rank list on the synthetic school of 8,000 (and 2,000) in each
// ordering, against the floor: reading both data files into memory and
// walking every history entry once. A build is one pass over the student
// file, each record read by number into its own copy.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analysis/RankList.h"
#include "bench/MedianReporter.h"
#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "bench/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "tests/core/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kRankEntriesPerStudent = 40;

using RankSchool = synthetic::OpenedSchool;

struct Ordering {
  const char* name;
  RankOrder order;
  bool bravoOnly;
};

constexpr Ordering kOrderings[] = {{"RankDescending", RankOrder::Descending, false},
                                   {"RankAscending", RankOrder::Ascending, false},
                                   {"RankAlphabetical", RankOrder::Alphabetical, false},
                                   {"RankBravoOnly", RankOrder::Descending, true}};

void RankFloor(benchmark::State& st, RankSchool& school) {
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
}

void Rank(benchmark::State& st, RankSchool& school, const Ordering& ordering) {
  RankOptions o;
  o.order = ordering.order;
  o.bravoOnly = ordering.bravoOnly;
  o.grades = school.s().core.kvt.GradeCodes;
  o.fromCode = "AB";
  o.toCode = DayCodeOf(kLastDayNumber);
  std::size_t listed = 0;
  for (auto _ : st) listed = BuildRankList(school.s(), o, [] { return true; }).shown.size();
  st.counters["listed"] = static_cast<double>(listed);
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {2000, 8000};
  std::vector<std::unique_ptr<RankSchool>> schools;
  for (std::size_t size : sizes) {
    schools.push_back(std::make_unique<RankSchool>(size, kRankEntriesPerStudent));
    RankSchool* school = schools.back().get();
    const std::string suffix = "/" + std::to_string(size);
    benchmark::RegisterBenchmark(("Floor" + suffix).c_str(), [school](benchmark::State& st) { RankFloor(st, *school); })
        ->Unit(benchmark::kMillisecond);
    for (const Ordering& ordering : kOrderings)
      benchmark::RegisterBenchmark((ordering.name + suffix).c_str(),
                                   [school, &ordering](benchmark::State& st) { Rank(st, *school, ordering); })
          ->Unit(benchmark::kMillisecond);
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintFloorTable(reporter, sizes, NamesOf(kOrderings));
  benchmark::Shutdown();
  return 0;
}
