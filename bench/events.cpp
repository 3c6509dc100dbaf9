// The event tallies of each kind on the synthetic school of 1,000, 8,000
// and 30,000, with the lists for all staff built from them, and the staff
// member report of every staff member with its tally sheets, against the
// floor: both data files read into memory and every history entry walked
// once. The staff reports take seconds a run at 8,000 and about 15 at
// 30,000 (some 48,000 pages): at 30,000 they run only when asked, with
// --staff-reports-30000; leave them all out with
// --benchmark_filter='^(Floor|Inf|Min|Dir|Home)'.
//
// Instructions, counted under callgrind beside the floor (one dump each):
//   valgrind --tool=callgrind --instr-atstart=no build/bench/bench/bench_events --count 30000
//   grep -h -e desc: -e totals: callgrind.out.*
// Each tab's tally and lists, written as text to compare two builds:
//   build/bench/bench/bench_events --write-lists 30000 lists.txt

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/events/EventLists.h"
#include "analysis/events/EventTally.h"
#include "analysis/staff/StaffReport.h"
#include "bench/BenchMain.h"
#include "bench/Callgrind.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "core/settings/StaffFile.h"
#include "state/ProgramState.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kEventEntriesPerStudent = 40;

struct EventCase {
  const char* name;
  EventTab tab;
};

constexpr EventCase kEventCases[] = {{"Infractions", EventTab::Infractions},
                                     {"MinorTimeOut", EventTab::MinorTimeOut},
                                     {"DirectAssign", EventTab::DirectAssign},
                                     {"HomeContact", EventTab::HomeContact}};

void EventCount(benchmark::State& st, synthetic::OpenedSchool& school, const EventCase& c) {
  EventScanOptions o{c.tab, school.s().core.kvt.GradeCodes, "AB", DayCodeOf(kLastDayNumber)};
  long total = 0;
  for (auto _ : st) {
    const EventScan scan = ScanEventTallies(school.s(), o, nullptr);
    total = AllStaffLists(school.s(), scan).total;
  }
  st.counters["entries"] = static_cast<double>(total);
}

// Every member on the job: one document each, kept by the recording
// printer only until the next run.
void StaffJob(benchmark::State& st, synthetic::OpenedSchool& school) {
  ProgramState& s = school.s();
  StaffReportJob job;
  job.members = StaffMembersOf(s);
  job.includes = {true, true, true, true};
  job.fromCode = "AB";
  job.toCode = DayCodeOf(kLastDayNumber);
  job.rangeLine = "From beginning of school to " + s.core.dt;
  std::size_t pages = 0;
  for (auto _ : st) {
    school.state().host().PrinterDevice().ClearDocuments();
    benchmark::DoNotOptimize(PrintStaffReports(s, job));
    pages = 0;
    for (const PrintedDocument& d : school.state().host().PrintedDocuments()) pages += d.pages.size();
  }
  st.counters["members"] = static_cast<double>(job.members.size());
  st.counters["pages"] = static_cast<double>(pages);
}

// Under callgrind: the floor, then each tab's count and lists, one dump each.
int CountEvents(std::size_t students) {
  synthetic::OpenedSchool school(students, kEventEntriesPerStudent);
  LoadStaffTable(school.s());
  KVT_CALLGRIND_START();
  benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
  KVT_CALLGRIND_STOP();
  KVT_CALLGRIND_DUMP("floor");
  for (const EventCase& c : kEventCases) {
    const EventScanOptions o{c.tab, school.s().core.kvt.GradeCodes, "AB", DayCodeOf(kLastDayNumber)};
    KVT_CALLGRIND_START();
    const EventScan scan = ScanEventTallies(school.s(), o, nullptr);
    benchmark::DoNotOptimize(AllStaffLists(school.s(), scan).total);
    KVT_CALLGRIND_STOP();
    KVT_CALLGRIND_DUMP(c.name);
  }
  return 0;
}

void WriteLines(std::ofstream& out, const char* what, const EventLists& lists) {
  out << what << ' ' << lists.total << "\n";
  for (const auto* lines : {&lists.staff, &lists.items}) {
    for (const TallyLine& line : *lines) out << line.text << '|' << line.count << '|' << line.number << "\n";
    out << "--\n";
  }
}

// Each tab in two windows (the whole year, and a window that ends some
// students early and passes later entries over): the whole tally, the
// lists for all staff and every breakdown.
int WriteLists(std::size_t students, const char* path) {
  synthetic::OpenedSchool school(students, kEventEntriesPerStudent);
  LoadStaffTable(school.s());
  std::ofstream out(path, std::ios::binary);
  for (const EventCase& c : kEventCases) {
    for (const int last : {kLastDayNumber, kLastDayNumber / 2}) {
      const EventScanOptions o{c.tab, school.s().core.kvt.GradeCodes, last == kLastDayNumber ? "AB" : DayCodeOf(20),
                               DayCodeOf(last)};
      const EventScan scan = ScanEventTallies(school.s(), o, nullptr);
      out << c.name << ' ' << o.fromCode << ' ' << o.toCode << "\n";
      for (std::size_t item = 0; item < scan.tally.Items(); ++item) {
        for (std::size_t row = 0; row < scan.tally.Rows(); ++row) out << scan.tally.At(item, row) << ' ';
        out << "\n";
      }
      WriteLines(out, "all", AllStaffLists(school.s(), scan));
      for (std::size_t row = 1; row < scan.tally.Rows(); ++row) WriteLines(out, "staff", StaffBreakdown(school.s(), scan, row));
      for (std::size_t item = 1; item < scan.tally.Items(); ++item) WriteLines(out, "item", ItemBreakdown(school.s(), scan, item));
    }
  }
  return out ? 0 : 1;
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  using synthetic::OpenedSchool;
  if (argc == 3 && std::strcmp(argv[1], "--count") == 0) return CountEvents(std::strtoul(argv[2], nullptr, 10));
  if (argc == 4 && std::strcmp(argv[1], "--write-lists") == 0) return WriteLists(std::strtoul(argv[2], nullptr, 10), argv[3]);
  const bool staffReportsAtTheLargest = TakeFlag(argc, argv, "--staff-reports-30000");
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {1000, 8000, 30000};
  SchoolCases<OpenedSchool> cases = {{"Floor", synthetic::WalkFloor<OpenedSchool>}};
  for (const EventCase& c : kEventCases)
    cases.emplace_back(c.name, [&c](benchmark::State& st, OpenedSchool& school) { EventCount(st, school, c); });
  const auto schools = AddCasesForEachSize(
      sizes,
      [](std::size_t size) {
        auto school = std::make_unique<OpenedSchool>(size, kEventEntriesPerStudent);
        LoadStaffTable(school->s());
        return school;
      },
      cases);
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    if (sizes[k] == sizes.back() && !staffReportsAtTheLargest) continue;
    OpenedSchool* school = schools[k].get();
    AddCase("StaffReports/" + std::to_string(sizes[k]), [school](benchmark::State& st) { StaffJob(st, *school); });
  }
  std::vector<std::string> names = NamesOf(kEventCases);
  names.emplace_back("StaffReports");
  return RunAndPrint([&](const MedianReporter& r) { PrintFloorTable(r, sizes, names); });
}
