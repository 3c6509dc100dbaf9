// The frequent infractions list, the consequence count, the student/
// consequence list and its CSV lines, and the summary of every student (as
// the member list's Summaries builds them, without the printer) on the
// synthetic school of 8,000 (and 2,000), against the floor: both data
// files read into memory and every history entry walked once.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/consequences/ConsequenceCount.h"
#include "analysis/consequences/StudentConsequences.h"
#include "analysis/frequent/FrequentInfractions.h"
#include "analysis/summary/StudentSummary.h"
#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "core/calendar/DayCode.h"
#include "core/records/StudentPass.h"
#include "data/StudentRecord.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

// Asked of both school sizes, so 2,000 students call for 80,000 entries and 8,000 for 320,000.
constexpr std::size_t kReportEntriesPerStudent = 40;

DayWindow WholeYear() { return {"AB", DayCodeOf(kLastDayNumber)}; }

// Boxes are numbered from 1, so the loop takes in kStuConsBoxes itself; the codes are joined in
// box order into one string.
std::string EveryConsequence() {
  std::string all;
  for (int box = 1; box <= kStuConsBoxes; ++box) all += BoxConsequence(box);
  return all;
}

// Like the other cases, returns a count taken from its report, so that a run shows how much it
// found as well as how long it took.
long Frequent(ProgramState& s) {
  FrequentOptions o{FrequentFamily::Infractions, s.core.site.InfractionCodes, 1, s.core.kvt.GradeCodes, WholeYear()};
  return static_cast<long>(ScanFrequent(s, o).rows.size());
}

long Count(ProgramState& s) { return CountConsequences(s, s.core.kvt.GradeCodes, WholeYear(), true).stageTotal; }

// Building the list and turning it into lines are timed together.
long StudentList(ProgramState& s) {
  const StuConsOptions o{EveryConsequence(), StuConsKinds::Both, s.core.kvt.GradeCodes, WholeYear()};
  return static_cast<long>(StuConsLinesOf(BuildStuConsList(s, o), true).lines.size());
}

// Takes the same options as StudentList but goes straight to the CSV lines, with one "x" for each
// box.
long StudentCsv(ProgramState& s) {
  const StuConsOptions o{EveryConsequence(), StuConsKinds::Both, s.core.kvt.GradeCodes, WholeYear()};
  return static_cast<long>(StuConsCsvLines(s, o, std::vector<std::string>(kStuConsBoxes, "x")).size());
}

// One StudentPass stays open over the whole loop, and records count from 1 up to and including
// StudentCount. The tally of each student is made first and handed to the lists; only the staff
// lines are added up.
long Summaries(ProgramState& s) {
  long lines = 0;
  const StudentPass pass(s);
  std::string read;
  for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
    const StudentRecord r(s.core.studentFile.View(n, read));
    lines += static_cast<long>(SummaryListsOf(s, r, TallyStudent(s, r)).staff.size());
  }
  return lines;
}

struct ReportCase {
  const char* name;
  long (*run)(ProgramState&);
};

constexpr ReportCase kReportCases[] = {{"Frequent", Frequent},
                                       {"ConsequenceCount", Count},
                                       {"StudentConsList", StudentList},
                                       {"StudentConsCsv", StudentCsv},
                                       {"EverySummary", Summaries}};

// Each round overwrites result, so the counter holds the last run's count, not a sum over the
// rounds.
void ReportRun(benchmark::State& st, synthetic::OpenedSchool& school, const ReportCase& c) {
  long result = 0;
  for (auto _ : st) result = c.run(school.s());
  st.counters["result"] = static_cast<double>(result);
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  using synthetic::OpenedSchool;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {2000, 8000};
  SchoolCases<OpenedSchool> cases = {{"Floor", synthetic::WalkFloor<OpenedSchool>}};
  // The reference captured here outlives the loop because it names an element of the constant
  // array; a loop variable held by value would be gone when the case runs.
  for (const ReportCase& c : kReportCases)
    cases.emplace_back(c.name, [&c](benchmark::State& st, OpenedSchool& school) { ReportRun(st, school, c); });
  // The schools are held here until main returns, since the cases work on them inside RunAndPrint.
  // Two sizes by six cases, the floor included, make 12.
  const auto schools = AddCasesForEachSize(
      sizes, [](std::size_t size) { return std::make_unique<OpenedSchool>(size, kReportEntriesPerStudent); }, cases);
  return RunAndPrint([&](const MedianReporter& r) { PrintFloorTable(r, sizes, NamesOf(kReportCases)); });
}
