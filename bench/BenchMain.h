#pragma once
// What every benchmark main does around its own cases: each case timed in
// milliseconds, a school of each size kept for the run, the cases the
// command line picked run for their medians, each figure then printed as a
// ratio to its floor.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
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

// A case whose time is mostly the disk's (syncs) or untimed work between
// runs (files put back, a window opened): Google Benchmark fills its
// minimum time with timed CPU time, which such a case spends little of,
// and asks for thousands of runs, tens of seconds a repetition. It runs a
// fixed number of times a repetition instead (its name stays as it was,
// MedianReporter.h).
template <typename Run>
benchmark::internal::Benchmark* AddCaseOfRuns(const std::string& name, Run&& run, benchmark::IterationCount runs) {
  return AddCase(name, std::forward<Run>(run))->Iterations(runs);
}

template <typename School>
using SchoolCases = std::vector<std::pair<std::string, std::function<void(benchmark::State&, School&)>>>;

// The runs a repetition of each case run a fixed number of times
// (AddCaseOfRuns), by case name.
using CaseRuns = std::map<std::string, benchmark::IterationCount>;

// One school of each size, made and kept for the run; for each in turn
// every case is registered against it as "<case>/<size>", in the order
// given, a case named in runs a fixed number of times.
template <typename School, typename Make>
std::vector<std::unique_ptr<School>> AddCasesForEachSize(const std::vector<std::size_t>& sizes, Make make,
                                                         const SchoolCases<School>& cases, const CaseRuns& runs) {
  std::vector<std::unique_ptr<School>> schools;
  for (std::size_t size : sizes) {
    School* school = schools.emplace_back(make(size)).get();
    for (const auto& c : cases) {
      const std::string name = c.first + "/" + std::to_string(size);
      const auto each = [school, run = c.second](benchmark::State& st) { run(st, *school); };
      const auto fixed = runs.find(c.first);
      if (fixed == runs.end()) AddCase(name, each);
      else AddCaseOfRuns(name, each, fixed->second);
    }
  }
  return schools;
}

template <typename School, typename Make>
std::vector<std::unique_ptr<School>> AddCasesForEachSize(const std::vector<std::size_t>& sizes, Make make,
                                                         const SchoolCases<School>& cases) {
  return AddCasesForEachSize(sizes, make, cases, CaseRuns{});
}

// True when the command line holds flag (a bench's own opt-in, such as a
// size that takes minutes), which is then taken out of it, before
// benchmark::Initialize reads the rest.
inline bool TakeFlag(int& argc, char** argv, const std::string& flag) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != flag) continue;
    for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
    --argc;
    return true;
  }
  return false;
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
  benchmark::IterationCount runs = 0;  // runs a repetition (AddCaseOfRuns); 0: as many as the minimum time asks
};

// A bench on one school: the floor (the first case), then every other case,
// each printed against the floor.
template <typename School>
int RunAgainstFloor(School& school, const std::vector<FloorCase<School>>& cases) {
  for (const FloorCase<School>& c : cases) {
    const auto each = [&school, run = c.run](benchmark::State& st) { run(st, school); };
    if (c.runs == 0) AddCase(c.name, each);
    else AddCaseOfRuns(c.name, each, c.runs);
  }
  return RunAndPrint([&](const MedianReporter& reporter) {
    for (std::size_t i = 1; i < cases.size(); ++i) {
      const FloorCase<School>& c = cases[i];
      PrintAgainstFloor(reporter, cases.front().name, c.name, c.label.empty() ? c.name : c.label, c.lines);
    }
  });
}

}  // namespace kvt
