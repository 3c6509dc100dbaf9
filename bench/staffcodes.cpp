// Reassigning one staff code across a synthetic school: every student's
// RollKey, AdvisorKey and history entries and every extension record
// looked at in one StudentPass, the changed records of both files
// committed whole (extend.dat, then maindata.dat); against the floor of
// reading both data files and walking every history entry once. Each run
// gives the key back to where the run before took it, so every run
// changes the same records.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "siteeditor/staff/StaffReassign.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kEntriesPerStudent = 40;

using StaffSchool = synthetic::OpenedSchool;

void Reassign(benchmark::State& st, StaffSchool& school) {
  bool back = false;
  StaffReassignment last;
  for (auto _ : st) {
    last = back ? ReassignStaffKey(school.s(), "zq", "b3") : ReassignStaffKey(school.s(), "b3", "zq");
    back = !back;
  }
  if (!last.Done()) st.SkipWithError(last.failure.c_str());
  st.counters["students changed"] = static_cast<double>(last.students);
  st.counters["extensions changed"] = static_cast<double>(last.extensions);
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {1000, 8000};
  const auto schools = AddCasesForEachSize(sizes, [](std::size_t size) { return std::make_unique<StaffSchool>(size, kEntriesPerStudent); },
                                           SchoolCases<StaffSchool>{{"Floor", synthetic::WalkFloor<StaffSchool>}, {"Reassign", Reassign}},
                                           CaseRuns{{"Reassign", 30}});
  return RunAndPrint([&](const MedianReporter& r) { PrintFloorTable(r, sizes, {"Reassign"}); });
}
