#pragma once
// A long fault-point sweep split into parts that gtest's shards run side by
// side: part p of k takes the points n = p + 1, p + 1 + k, p + 1 + 2k, ...
// until the writer finishes before its point, so the k parts together cut
// at every point and none needs to know how many there are.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/FaultRun.h"

namespace kvt::test {

struct SweepPart {
  std::uint64_t index = 0, count = 1;
  std::uint64_t First() const { return index + 1; }
  std::uint64_t Step() const { return count; }
  bool Holds(std::uint64_t n) const { return n >= First() && (n - First()) % count == 0; }
  std::string Name() const { return "Part" + std::to_string(index + 1) + "Of" + std::to_string(count); }
};

// The k parts of a sweep, as a TEST_P's values. gtest's shards (eight) take
// every eighth test: an odd k keeps the same part of a suite's sweeps out
// of one shard.
inline auto SweepParts(std::uint64_t k) {
  std::vector<SweepPart> parts;
  for (std::uint64_t p = 0; p < k; ++p) parts.push_back({p, k});
  return ::testing::ValuesIn(parts);
}

inline std::string SweepPartName(const ::testing::TestParamInfo<SweepPart>& info) { return info.param.Name(); }

// A sweep split by its cut instead: ended, failed.
inline auto EachCut() { return ::testing::Values(Cut::Ends, Cut::Fails); }
inline std::string CutName(const ::testing::TestParamInfo<Cut>& info) {
  return info.param == Cut::Ends ? "Ended" : "Failed";
}

}  // namespace kvt::test
