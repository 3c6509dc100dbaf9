#pragma once
// A synthetic school written into a test state's data folder and opened as
// the program opens it: data files, site tables, today's date and the count
// of students. The benchmarks start from here, and so do tests that need a
// school of some size.

#include <cstddef>
#include <cstdint>

#include "tests/support/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "tests/support/TestState.h"

namespace kvt::synthetic {

inline SchoolSummary OpenSyntheticSchool(test::TestState& state, const SchoolOptions& options) {
  const SchoolSummary summary = WriteSyntheticSchool(state.DataFolder(), options);
  state.OpenDataFiles();
  ProgramState& s = state.s();
  ApplySyntheticSite(s.core.site, s.core.kvt);
  state.clock().Set(DateTime{SyntheticToday(options), 9, 0, 0});
  TODAY(s);
  s.core.StudentCount = static_cast<std::uint32_t>(options.students);
  return summary;
}

// A school of the given size with entriesPerStudent entries a student,
// opened and kept for the length of a benchmark run.
class OpenedSchool {
 public:
  OpenedSchool(std::size_t students, std::size_t entriesPerStudent) {
    options_.students = students;
    options_.entries = students * entriesPerStudent;
    summary_ = OpenSyntheticSchool(state_, options_);
  }
  ProgramState& s() { return state_.s(); }
  test::TestState& state() { return state_; }
  std::size_t Students() const { return summary_.students; }
  const SchoolSummary& Summary() const { return summary_; }

 private:
  test::TestState state_;
  SchoolOptions options_;
  SchoolSummary summary_;
};

}  // namespace kvt::synthetic
