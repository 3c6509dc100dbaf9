#pragma once
// Keeps the time of each benchmark for the ratio tables printed at the end:
// the median of repeated runs (--benchmark_repetitions), else the one run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvt {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& given) override {
    // A case run a fixed number of times (AddCaseOfRuns) keeps its name:
    // the count is how it runs, not what it measures.
    std::vector<Run> runs = given;
    for (Run& r : runs) r.run_name.iterations.clear();
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!median && r.run_type != Run::RT_Iteration) continue;
      const std::string name = r.run_name.str();
      if (!median && medians_.count(name) != 0) continue;
      if (median) medians_.insert(name);
      seconds_[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      for (const auto& [counter, value] : r.counters) counters_[name + "|" + counter] = value.value;
    }
  }
  // A counter the named benchmark set (as the median run holds it).
  std::optional<double> Counter(const std::string& name, const std::string& counter) const {
    const auto it = counters_.find(name + "|" + counter);
    if (it == counters_.end()) return std::nullopt;
    return it->second;
  }
  // Seconds a run of the named benchmark took; none when it did not run.
  std::optional<double> Seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    if (it == seconds_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> counters_;
  std::set<std::string> medians_;
};

// The names of a benchmark's table of cases, in its order.
template <typename Case, std::size_t N>
std::vector<std::string> NamesOf(const Case (&cases)[N]) {
  std::vector<std::string> names;
  for (const Case& c : cases) names.emplace_back(c.name);
  return names;
}

// A row of a floor table: the case's median against its floor's.
inline void PrintFloorRow(int width, const std::string& name, std::size_t students, double seconds, double floor) {
  std::printf("%-*s %9zu %12.2f %10.2f\n", width, name.c_str(), students, seconds * 1e3, seconds / floor);
}

inline void PrintFloorHeading(int width) {
  std::printf("%-*s %9s %12s %10s\n", width, "case", "students", "ms per run", "x floor");
}

// The table a school benchmark ends with: each case's median against the
// "Floor/<size>" run of the same school size, as docs/PERFORMANCE.md records it.
inline void PrintFloorTable(const MedianReporter& reporter, const std::vector<std::size_t>& sizes,
                            const std::vector<std::string>& cases, int width = 20) {
  PrintFloorHeading(width);
  for (std::size_t size : sizes) {
    const std::string suffix = "/" + std::to_string(size);
    const auto floor = reporter.Seconds("Floor" + suffix);
    for (const std::string& name : cases)
      if (const auto seconds = reporter.Seconds(name + suffix); floor && seconds)
        PrintFloorRow(width, name, size, *seconds, *floor);
  }
}

}  // namespace kvt
