// The demographic import of a CSV that updates every student (one line a
// student, every phone changed), found by ID and found by name, at 1,000,
// 8,000 and 30,000 students, beside its floor measured in the same run:
// the student file's bytes written to a file of their own in one write and
// one sync. Each run changes every phone, so every student is written;
// the write calls (all kinds, /proc/self/io), the bytes and the syncs of
// the import are counted beside its time.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/ProcessIo.h"
#include "data/StudentRecord.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "roster/import/ImportData.h"

namespace kvt {
namespace {

using namespace roster;
using synthetic::OpenedSchool;

const std::vector<std::size_t> kSizes = {1000, 8000, 30000};
constexpr std::size_t kEntriesPerStudent = 10;  // the import reads no history

// The export's lines for a run: ID or last and first name, then the phone.
std::string Export(ProgramState& s, bool byName, int run) {
  std::string bytes;
  for (std::uint32_t k = 1; k <= s.core.StudentCount; ++k) {
    const StudentRecord r(s.core.studentFile.Read(k));
    const std::string name = RTrim(r.Name());
    const std::size_t blank = name.find(' ');
    bytes += byName ? name.substr(0, blank) + "," + name.substr(blank + 1) : RTrim(r.StudentID());
    bytes += ",555-" + std::to_string(1000 + run % 2) + "\r\n";
  }
  return bytes;
}

// The floor: the student file's bytes in one write and one sync.
void OneWriteAndSync(benchmark::State& st, OpenedSchool& school) {
  const std::string bytes = ReadAll(school.s().fs, "maindata.dat");
  const std::string path = (school.state().DataFolder() / "floor.dat").string();
  for (auto _ : st) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
      throw std::runtime_error("the floor's file could not be written");
    ::close(fd);
  }
  st.counters["bytes"] = static_cast<double>(bytes.size());
}

void ImportRunOf(benchmark::State& st, OpenedSchool& school, bool byName) {
  ImportRun run;
  for (const char c : std::string(byName ? "lfp" : "np")) run.plan.columns.push_back({c, c == 'p'});
  const std::size_t students = school.Students();
  // Kept across the library's calls of the case, so each run changes every phone.
  static int turn = 0;
  IoCount::Taken taken;
  for (auto _ : st) {
    st.PauseTiming();
    const ImportFile file = SplitImportFile(Export(school.s(), byName, ++turn));
    run.lines = &file.lines;
    const IoCount count;
    st.ResumeTiming();
    const ImportOutcome out = ImportData(school.s(), run);
    st.PauseTiming();
    taken = count.Now();
    st.ResumeTiming();
    if (out.updated != students || !out.problems.empty())
      throw std::runtime_error("the import missed students: " + ImportReportText(out));
  }
  st.counters["writes"] = taken.writeCalls;
  st.counters["bytes"] = taken.bytesWritten;
  st.counters["syncs"] = taken.syncs;
}

std::string Name(const char* what, std::size_t students) { return std::string(what) + "/" + std::to_string(students); }

void PrintRatios(const MedianReporter& times) {
  std::printf("%8s %9s %9s | %-7s %8s %7s %10s %8s %6s\n", "students", "floor ms", "floor MB", "found", "ms",
              "x floor", "writes/st", "x bytes", "syncs");
  for (std::size_t n : kSizes) {
    const auto floor = times.Seconds(Name("Floor", n));
    const auto floorBytes = times.Counter(Name("Floor", n), "bytes");
    for (const char* what : {"ImportById", "ImportByName"}) {
      const auto run = times.Seconds(Name(what, n));
      const auto writes = times.Counter(Name(what, n), "writes"), bytes = times.Counter(Name(what, n), "bytes"),
                 syncs = times.Counter(Name(what, n), "syncs");
      if (!floor || !floorBytes || !run || !writes || !bytes || !syncs) continue;
      std::printf("%8zu %9.2f %9.2f | %-7s %8.2f %7.2f %10.4f %8.2f %6.0f\n", n, *floor * 1e3, *floorBytes / 1e6,
                  std::string(what) == "ImportById" ? "by ID" : "by name", *run * 1e3, *run / *floor,
                  *writes / static_cast<double>(n), *bytes / *floorBytes, *syncs);
    }
  }
  std::printf("(floor: the student file's bytes written to a file of their own in one write and one fsync;\n"
              "writes/st: write calls of every kind a student; x bytes: bytes written / the file's bytes;\n"
              "syncs: of files and folders; goal: writes/st <= 0.01)\n");
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const auto schools = AddCasesForEachSize<OpenedSchool>(
      kSizes, [](std::size_t n) { return std::make_unique<OpenedSchool>(n, kEntriesPerStudent); },
      {{"Floor", OneWriteAndSync},
       {"ImportById", [](benchmark::State& st, OpenedSchool& s) { ImportRunOf(st, s, false); }},
       {"ImportByName", [](benchmark::State& st, OpenedSchool& s) { ImportRunOf(st, s, true); }}},
      CaseRuns{{"Floor", 50}});
  return RunAndPrint(PrintRatios);
}
