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
#include "bench/BenchMain.h"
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
  SchoolCases<RankSchool> cases = {{"Floor", synthetic::WalkFloor<RankSchool>}};
  for (const Ordering& ordering : kOrderings)
    cases.emplace_back(ordering.name, [&ordering](benchmark::State& st, RankSchool& school) { Rank(st, school, ordering); });
  const auto schools = AddCasesForEachSize(
      sizes, [](std::size_t size) { return std::make_unique<RankSchool>(size, kRankEntriesPerStudent); }, cases);
  return RunAndPrint([&](const MedianReporter& r) { PrintFloorTable(r, sizes, NamesOf(kOrderings)); });
}
