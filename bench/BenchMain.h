#pragma once
// What every benchmark main does around its own cases: each case timed in
// milliseconds, a school of each size kept for the run, the cases the
// command line picked run for their medians, each figure then printed as a
// ratio to its floor.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/MedianReporter.h"

namespace kvt {

// In milliseconds, the unit every table is read in.
template <typename Run>
benchmark::internal::Benchmark* AddCase(const std::string& name, Run&& run) {
  return benchmark::RegisterBenchmark(name.c_str(), std::forward<Run>(run))->Unit(benchmark::kMillisecond);
}

template <typename School>
using SchoolCases = std::vector<std::pair<std::string, std::function<void(benchmark::State&, School&)>>>;

// One school of each size, made and kept for the run; for each in turn
// every case is registered against it as "<case>/<size>", in the order given.
template <typename School, typename Make>
std::vector<std::unique_ptr<School>> AddCasesForEachSize(const std::vector<std::size_t>& sizes, Make make,
                                                         const SchoolCases<School>& cases) {
  std::vector<std::unique_ptr<School>> schools;
  for (std::size_t size : sizes) {
    School* school = schools.emplace_back(make(size)).get();
    for (const auto& c : cases)
      AddCase(c.first + "/" + std::to_string(size), [school, run = c.second](benchmark::State& st) { run(st, *school); });
  }
  return schools;
}

// Runs what the command line picked, then prints from the medians kept.
inline int RunAndPrint(const std::function<void(const MedianReporter&)>& print) {
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");  // the figures apart from the console's own table
  print(reporter);
  benchmark::Shutdown();
  return 0;
}

// "<label>: 12.34 ms, 5.6 x floor (2.20 ms)", and ", 7.8 us a line" when
// the run handles that many lines; nothing when either did not run.
inline void PrintAgainstFloor(const MedianReporter& reporter, const std::string& floorName, const std::string& name,
                              const std::string& label, std::size_t lines = 0) {
  const auto floor = reporter.Seconds(floorName);
  const auto run = reporter.Seconds(name);
  if (!floor || !run) return;
  std::printf("%s: %.2f ms, %.1f x floor (%.2f ms)", label.c_str(), *run * 1e3, *run / *floor, *floor * 1e3);
  if (lines > 0) std::printf(", %.1f us a line", *run * 1e6 / static_cast<double>(lines));
  std::printf("\n");
}

// A case of a bench on one school, and how its line against the floor reads
// (its name where no label is given; per line where it handles lines).
template <typename School>
struct FloorCase {
  std::string name;
  std::function<void(benchmark::State&, School&)> run;
  std::string label = "";
  std::size_t lines = 0;
};

// A bench on one school: the floor (the first case), then every other case,
// each printed against the floor.
template <typename School>
int RunAgainstFloor(School& school, const std::vector<FloorCase<School>>& cases) {
  for (const FloorCase<School>& c : cases)
    AddCase(c.name, [&school, run = c.run](benchmark::State& st) { run(st, school); });
  return RunAndPrint([&](const MedianReporter& reporter) {
    for (std::size_t i = 1; i < cases.size(); ++i) {
      const FloorCase<School>& c = cases[i];
      PrintAgainstFloor(reporter, cases.front().name, c.name, c.label.empty() ? c.name : c.label, c.lines);
    }
  });
}

}  // namespace kvt
