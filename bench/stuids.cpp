// Import ID Numbers three times in a row (every student given a new ID by
// name, one line a student, and the file put in order again), at 1,000,
// 8,000 and 30,000 students, each run from the same school: the first run
// is the floor, and the later ones must stay beside it although each adds
// its lines to exceptions.tmp. Beside each run's time, its write calls,
// bytes written (/proc/self/io) and syncs.
//
// Instructions, counted under callgrind (three dumps, one a run):
//   valgrind --tool=callgrind --instr-atstart=no build/bench/bench/bench_stuids --count 8000
//   grep -h totals: callgrind.out.*

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "bench/BenchMain.h"
#include "bench/Callgrind.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/ProcessIo.h"
#include "core/records/LostRecords.h"
#include "data/StudentRecord.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "siteeditor/options4/StudentIdImport.h"

namespace kvt {
namespace {

using synthetic::OpenedSchool;

const std::vector<std::size_t> kSizes = {1000, 8000, 30000};
constexpr std::size_t kEntriesPerStudent = 10;  // the import reads no history
constexpr int kRuns = 3;

// The school as made, put back before each series of runs.
class School : public OpenedSchool {
 public:
  explicit School(std::size_t students)
      : OpenedSchool(students, kEntriesPerStudent), students_(ReadAll(s().fs, "maindata.dat")) {}
  void Restore() {
    s().core.studentFile.ReplaceContents(s().fs, students_);
    if (s().fs.FileExists(kExceptionsFile)) s().fs.Kill(kExceptionsFile);
  }
  // Every student by name, with an ID of the run's own.
  std::vector<std::string> IdLines(int run) {
    std::vector<std::string> lines;
    for (std::uint32_t k = 1; k <= s().core.StudentCount; ++k) {
      const StudentRecord r(s().core.studentFile.Read(k));
      const std::string name = RTrim(r.Name());
      const std::size_t blank = name.find(' ');
      lines.push_back(name.substr(0, blank) + "," + name.substr(blank + 1) + ",R" + std::to_string(run) + "-" +
                      std::to_string(k));
    }
    return lines;
  }

 private:
  std::string students_;
};

void RunsInARow(benchmark::State& st, School& school) {
  double ms[kRuns] = {};
  IoCount::Taken taken[kRuns];
  // Timed whole, the school's restoring included: the figures are the counters.
  for (auto _ : st) {
    school.Restore();
    for (int run = 0; run < kRuns; ++run) {
      const StuIdFile file = ReadStudentIdLines(school.IdLines(run + 1));
      const IoCount count;
      const auto start = std::chrono::steady_clock::now();
      const StuIdImport done = ImportStudentIds(school.s(), file);
      ms[run] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      taken[run] = count.Now();
      if (done.changed != school.Students() || !done.failure.empty())
        throw std::runtime_error("the import missed students: " + StudentIdClosingText(done));
    }
  }
  for (int run = 0; run < kRuns; ++run) {
    const std::string r = std::to_string(run + 1);
    st.counters["ms" + r] = ms[run];
    st.counters["writes" + r] = taken[run].writeCalls;
    st.counters["bytes" + r] = taken[run].bytesWritten;
    st.counters["syncs" + r] = taken[run].syncs;
  }
}

void PrintRatios(const MedianReporter& times) {
  std::printf("%8s %4s %9s %8s %8s %11s %8s %6s\n", "students", "run", "ms", "x run 1", "writes", "bytes",
              "x run 1", "syncs");
  for (std::size_t n : kSizes) {
    const std::string name = "RunsInARow/" + std::to_string(n);
    const auto ms1 = times.Counter(name, "ms1"), bytes1 = times.Counter(name, "bytes1");
    if (!ms1 || !bytes1) continue;
    for (int run = 1; run <= kRuns; ++run) {
      const std::string r = std::to_string(run);
      const auto ms = times.Counter(name, "ms" + r), writes = times.Counter(name, "writes" + r),
                 bytes = times.Counter(name, "bytes" + r), syncs = times.Counter(name, "syncs" + r);
      if (!ms || !writes || !bytes || !syncs) continue;
      std::printf("%8zu %4d %9.2f %8.3f %8.0f %11.0f %8.3f %6.0f\n", n, run, *ms, *ms / *ms1, *writes, *bytes,
                  *bytes / *bytes1, *syncs);
    }
  }
  std::printf("(each series from the same school; the floor is run 1; goal: run 3 within 1.05 x of run 1\n"
              "in instructions (see --count) and bytes written)\n");
}

// Under callgrind: only the imports are counted, one dump a run.
int CountRuns(std::size_t students) {
  School school(students);
  for (int run = 1; run <= kRuns; ++run) {
    const StuIdFile file = ReadStudentIdLines(school.IdLines(run));
    KVT_CALLGRIND_START();
    const StuIdImport done = ImportStudentIds(school.s(), file);
    KVT_CALLGRIND_STOP();
    KVT_CALLGRIND_DUMP(("run " + std::to_string(run)).c_str());
    if (done.changed != students) return 3;
  }
  return 0;
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  if (argc == 3 && std::strcmp(argv[1], "--count") == 0) return CountRuns(std::strtoul(argv[2], nullptr, 10));
  benchmark::Initialize(&argc, argv);
  const auto schools = AddCasesForEachSize<School>(
      kSizes, [](std::size_t n) { return std::make_unique<School>(n); }, {{"RunsInARow", RunsInARow}});
  return RunAndPrint(PrintRatios);
}
