// The rank list on the synthetic school of 1,000, 8,000 and 30,000 in each
// ordering, against the floor: reading both data files into memory and
// walking every history entry once. A build is one pass over the student
// file, each record read in place.
//
// Instructions, counted under callgrind beside the floor (one dump each):
//   valgrind --tool=callgrind --instr-atstart=no build/bench/bench/bench_analysis --count 30000
//   grep -h -e desc: -e totals: callgrind.out.*
// The lists each ordering builds, written as text to compare two builds:
//   build/bench/bench/bench_analysis --write-lists 30000 lists.txt
// Wall time (the median and the fastest of N runs: on a shared machine the
// fastest is the one least disturbed) and the page faults of a build (the
// first touch of fresh memory, which instructions do not show), each
// ordering built N times after one build, twice, beside the floor:
//   build/bench/bench/bench_analysis --wall 30000 50

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/RankList.h"
#include "bench/BenchMain.h"
#include "bench/Callgrind.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "tests/support/TestState.h"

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

RankOptions OptionsOf(RankSchool& school, const Ordering& ordering) {
  RankOptions o;
  o.order = ordering.order;
  o.bravoOnly = ordering.bravoOnly;
  o.grades = school.s().core.kvt.GradeCodes;
  o.fromCode = "AB";
  o.toCode = DayCodeOf(kLastDayNumber);
  return o;
}

void Rank(benchmark::State& st, RankSchool& school, const Ordering& ordering) {
  const RankOptions o = OptionsOf(school, ordering);
  std::size_t listed = 0;
  for (auto _ : st) listed = BuildRankList(school.s(), o, [] { return true; }).shown.size();
  st.counters["listed"] = static_cast<double>(listed);
}

// Under callgrind: the floor, then each ordering, one dump each.
int CountRanks(std::size_t students) {
  RankSchool school(students, kRankEntriesPerStudent);
  KVT_CALLGRIND_START();
  benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
  KVT_CALLGRIND_STOP();
  KVT_CALLGRIND_DUMP("floor");
  for (const Ordering& ordering : kOrderings) {
    const RankOptions o = OptionsOf(school, ordering);
    KVT_CALLGRIND_START();
    benchmark::DoNotOptimize(BuildRankList(school.s(), o, [] { return true; }).shown.size());
    KVT_CALLGRIND_STOP();
    KVT_CALLGRIND_DUMP(ordering.name);
  }
  return 0;
}

// Every ordering, each cut, with and without the Bravo points taken off:
// both views' lines and the student each line stands for.
int WriteLists(std::size_t students, const char* path) {
  RankSchool school(students, kRankEntriesPerStudent);
  std::ofstream out(path, std::ios::binary);
  for (const Ordering& ordering : kOrderings) {
    for (const RankCut cut : {RankCut::Whole, RankCut::Top, RankCut::Max}) {
      for (const bool subtract : {false, true}) {
        RankOptions o = OptionsOf(school, ordering);
        o.cut = cut;
        o.top = 25;
        o.max = 30;
        o.subtractBravos = subtract;
        const RankLists lists = BuildRankList(school.s(), o, [] { return true; });
        out << ordering.name << " cut " << static_cast<int>(cut) << " subtract " << subtract << "\n";
        for (const RankView* view : {&lists.ranked, &lists.shown}) {
          const std::vector<std::string> items = ItemsOf(*view);
          for (std::size_t i = 0; i < items.size(); ++i) {
            const RankRow& row = (*view)[i];
            out << items[i] << '|' << row.total << '|' << row.recordNo << '|' << row.studentId << "\n";
          }
          out << "--\n";
        }
      }
    }
  }
  return out ? 0 : 1;
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

struct Timed {
  double median = 0, fastest = 0, faults = 0;
};

// Runs of work after one: the median and fastest wall time, the page
// faults a run.
template <typename Work>
Timed TimeRuns(int runs, const Work& work) {
  work();
  std::vector<double> ms;
  const long faultsBefore = MinorFaults();
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Timed t;
  t.faults = static_cast<double>(MinorFaults() - faultsBefore) / runs;
  std::sort(ms.begin(), ms.end());
  t.median = ms[ms.size() / 2];
  t.fastest = ms.front();
  return t;
}

int TimeWalls(std::size_t students, int runs) {
  RankSchool school(students, kRankEntriesPerStudent);
  const auto floor = [&] { benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students())); };
  std::printf("%-18s %10s %8s %10s %8s %8s\n", "case", "median ms", "x floor", "fastest ms", "x floor", "faults");
  for (int round = 0; round < 2; ++round) {
    const Timed f = TimeRuns(runs, floor);
    std::printf("%-18s %10.2f %8.2f %10.2f %8.2f %8.0f\n", "floor", f.median, 1.0, f.fastest, 1.0, f.faults);
    for (const Ordering& ordering : kOrderings) {
      const RankOptions o = OptionsOf(school, ordering);
      const Timed t = TimeRuns(runs, [&] { benchmark::DoNotOptimize(BuildRankList(school.s(), o, [] { return true; }).shown.size()); });
      std::printf("%-18s %10.2f %8.2f %10.2f %8.2f %8.0f\n", ordering.name, t.median, t.median / f.median, t.fastest,
                  t.fastest / f.fastest, t.faults);
    }
  }
  return 0;
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  if (argc == 3 && std::strcmp(argv[1], "--count") == 0) return CountRanks(std::strtoul(argv[2], nullptr, 10));
  if (argc == 4 && std::strcmp(argv[1], "--wall") == 0)
    return TimeWalls(std::strtoul(argv[2], nullptr, 10), std::max(1, std::atoi(argv[3])));
  if (argc == 4 && std::strcmp(argv[1], "--write-lists") == 0) return WriteLists(std::strtoul(argv[2], nullptr, 10), argv[3]);
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {1000, 8000, 30000};
  SchoolCases<RankSchool> cases = {{"Floor", synthetic::WalkFloor<RankSchool>}};
  for (const Ordering& ordering : kOrderings)
    cases.emplace_back(ordering.name, [&ordering](benchmark::State& st, RankSchool& school) { Rank(st, school, ordering); });
  const auto schools = AddCasesForEachSize(
      sizes, [](std::size_t size) { return std::make_unique<RankSchool>(size, kRankEntriesPerStudent); }, cases);
  return RunAndPrint([&](const MedianReporter& r) { PrintFloorTable(r, sizes, NamesOf(kOrderings)); });
}
