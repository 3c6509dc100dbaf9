// The direct assignments report and the ethnicity table on the synthetic
// school of 8,000 (and 2,000), against the floor: both data files read
// into memory and every history entry walked once. The ethnicity count
// refreshes and stores every student's standing, so it writes each record.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analysis/admin/AdminTally.h"
#include "analysis/ethnic/EthnicTable.h"
#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kAdminEntriesPerStudent = 40;

void AdminReport(benchmark::State& st, synthetic::OpenedSchool& school) {
  const AdminScanOptions o{school.s().core.kvt.GradeCodes, "AB", DayCodeOf(kLastDayNumber), true};
  long assignments = 0;
  for (auto _ : st) {
    const AdminTally tally = ScanAdminAssignments(school.s(), o);
    benchmark::DoNotOptimize(SortedItemRows(tally));
    assignments = tally.assignments;
  }
  st.counters["assignments"] = static_cast<double>(assignments);
}

void EthnicityTable(benchmark::State& st, synthetic::OpenedSchool& school) {
  long counted = 0;
  for (auto _ : st) {
    const EthnicCount count = CountEthnicTable(school.s(), EthnicMode::Ethnic, EthnicCodesOf(school.s()));
    benchmark::DoNotOptimize(ViewEthnicTable(count, EthnicView::LevelByCode));
    counted = count.totals[0];
  }
  st.counters["students"] = static_cast<double>(counted);
}

struct AdminCase {
  const char* name;
  void (*run)(benchmark::State&, synthetic::OpenedSchool&);
};
constexpr AdminCase kAdminCases[] = {{"AdminReport", AdminReport}, {"EthnicityTable", EthnicityTable}};

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  using synthetic::OpenedSchool;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {2000, 8000};
  SchoolCases<OpenedSchool> cases = {{"Floor", synthetic::WalkFloor<OpenedSchool>}};
  for (const AdminCase& c : kAdminCases) cases.emplace_back(c.name, c.run);
  const auto schools = AddCasesForEachSize(
      sizes, [](std::size_t size) { return std::make_unique<OpenedSchool>(size, kAdminEntriesPerStudent); }, cases);
  return RunAndPrint([&](const MedianReporter& r) { PrintFloorTable(r, sizes, NamesOf(kAdminCases)); });
}
