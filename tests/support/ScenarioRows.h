#pragma once
// Scenario rows: one fixture folder a row, run as KVT would be started. The
// work folder is kept when a row fails, so its files can be looked at.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/headless/ScenarioCase.h"
#include "programs/scenario/ProgramTable.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {

// A row's folder as a test name: "tenth-pass" runs as "tenth_pass".
inline std::string ScenarioRowName(const ::testing::TestParamInfo<const char*>& row) {
  std::string name = row.param;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// KVT alone, as the rows of most folders start it.
inline headless::ProgramRegistry KvtPrograms() {
  headless::ProgramRegistry programs;
  programs.Register("KVT", headless::RunKvtHeadless);
  return programs;
}

inline void ExpectScenarioPasses(const std::filesystem::path& cases, const std::string& row,
                                 const headless::ProgramRegistry& programs) {
  const std::filesystem::path work = MakeTempFolder("kvt-" + cases.filename().string() + "-" + row);
  const auto result = headless::RunScenarioCase(cases / row, programs, work);
  EXPECT_TRUE(result.passed) << result.report;
  if (result.passed) std::filesystem::remove_all(work);
}

// A file's bytes as they stand, CR LF and all.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kvt::test
