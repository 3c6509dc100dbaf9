#pragma once
// A synthetic school written into a test state's data folder and opened as
// the program opens it: data files, site tables, today's date and the count
// of students. Every benchmark starts from here.

#include <cstdint>

#include "bench/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "tests/core/TestState.h"

namespace kvt::synthetic {

inline SchoolSummary OpenSyntheticSchool(test::TestState& state, const SchoolOptions& options) {
  const SchoolSummary summary = WriteSyntheticSchool(state.DataFolder(), options);
  state.OpenDataFiles();
  ProgramState& s = state.s();
  ApplySyntheticSite(s.core.site, s.core.kvt);
  state.clock().Set(DateTime{SyntheticToday(options), 9, 0, 0});
  TODAY(s);
  s.core.registers.j = static_cast<std::uint32_t>(options.students);
  return summary;
}

}  // namespace kvt::synthetic
