// The Publisher applying one request file of 100 lines (events, history
// edits, flags, phone changes, each naming its student by ID) against the
// synthetic school of 1,000, 8,000 and 30,000 students (10 entries a
// student), beside the floor
// of the same school: reading both data files into memory and walking
// every history entry once. The file's lines go on file in one crash-safe
// step (a journal written and synced with the file's progress mark), whose
// syncs are counted. Every run applies the same file to the same data:
// both are put back untimed.
//
//   bench_requests                   the timed runs, then ratios to the floor
//                                    (wall time, and the pass's own CPU time)
//   bench_requests --instructions    each size's pass and floor counted under
//                                    callgrind (valgrind on this program):
//                                    instructions a line, and syncs a file
//   bench_requests --count-pass N    (under callgrind) one pass at N students
//   bench_requests --count-floor N   (under callgrind) the floor at N students
//   bench_requests --write-files N DIR   one pass at N students, the data
//                                    files it leaves copied into DIR (to
//                                    compare two builds' output)

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/Callgrind.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "bench/Spawn.h"
#include "bench/SyncCount.h"
#include "tests/support/SyntheticSchool.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentIds.h"
#include "core/services/ChangeRequests.h"
#include "core/services/RequestTags.h"
#include "platform/fs/SyncWatch.h"
#include "platform/fs/TextFile.h"
#include "platform/headless/HeadlessFailure.h"
#include "sharing/requests/RequestPass.h"
#include "tests/support/TestState.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UserTableFixture.h"

extern char** environ;

namespace kvt {
namespace {

const std::vector<std::size_t> kSizes = {1000, 8000, 30000};
constexpr std::size_t kLines = 100;

class School {
 public:
  explicit School(std::size_t students)
      : students_count_(students), share_(test::MakeTempFolder("kvt-bench-share").string() + "\\") {
    options_.students = students;
    // A quarter of the usual year, so extend.dat (which ends at record
    // 9999) has room at 30,000 for the records the new events start.
    options_.entries = students * 10;
    summary_ = synthetic::OpenSyntheticSchool(state_, options_);
    ProgramState& st = s();
    st.core.sharing.SetSharedFolder(share_);
    st.core.sharing.NetUserStatus = "publish";
    st.core.sharing.NetUserID = "front";
    WriteLines(st.fs, share_ + "cntrl.csv", {"front,xxxx,xxxx,publisher", "amy,xxxx,xxxx,editor"});
    // The pass applies nothing from a table it cannot check.
    test::SignUserTable(st, share_);
    students_ = ReadAll(st.fs, "maindata.dat");
    extend_ = ReadAll(st.fs, "extend.dat");
    requests_ = MakeRequests();
  }
  ProgramState& s() { return state_.s(); }
  std::size_t Students() const { return students_count_; }
  std::size_t Entries() const { return summary_.entries; }

  // The data files as they were, the request file waiting again.
  void Restore() {
    s().core.studentFile = RecordFile();
    s().core.extendFile = RecordFile();
    std::ofstream(state_.DataFolder() / "maindata.dat", std::ios::binary | std::ios::trunc) << students_;
    std::ofstream(state_.DataFolder() / "extend.dat", std::ios::binary | std::ios::trunc) << extend_;
    std::filesystem::remove(state_.DataFolder() / "requests.done");
    state_.OpenDataFiles();
    s().core.StudentCount = static_cast<std::uint32_t>(students_count_);
    // The index by ID, as the opening makes it.
    KeepStudentIds(s().core.studentFile);
    StudentWithId(s(), "0");
    WriteLines(s().fs, share_ + "amy.req", requests_);
  }
  bool AllApplied() { return !s().fs.FileExists(share_ + "amy.req") && !s().fs.FileExists(share_ + "amy.rxx"); }
  // The data files the pass writes, copied into folder.
  void CopyDataFiles(const std::filesystem::path& folder) {
    s().core.studentFile.Close();
    s().core.extendFile.Close();
    for (const char* name : {"maindata.dat", "extend.dat", "exceptions.tmp", "flag.dat", "requests.done"})
      if (std::filesystem::exists(state_.DataFolder() / name))
        std::filesystem::copy_file(state_.DataFolder() / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
  }

 private:
  // Students spread over the whole file by ID, four kinds in turn, each
  // with its tag line as a station posts it.
  std::vector<std::string> MakeRequests() {
    std::vector<std::string> lines{kRequestFileHeader};
    for (std::size_t i = 0; i < kLines; ++i) {
      const StudentRecord r = ReadStudent(s(), static_cast<std::uint32_t>(1 + i * (students_count_ / kLines))).record;
      const std::string key = RequestStudentText(r);
      std::vector<std::string> payload;
      switch (i % 4) {
        case 0: payload = {"Bo1B12" + s().core.dj + key}; break;
        case 1: payload = {key, std::string(r.HistorySlot(1).Text()), "Xo1A1X" + s().core.dj}; break;
        case 2: payload = {">" + key + "??C???"}; break;
        default: payload = {"p" + key + "555-0100"}; break;
      }
      static const char* kKinds[] = {"EVE", "EDI", "FLG", "BIO"};
      lines.push_back(RequestTagText({"amy-pc", i + 1}));
      lines.push_back(RequestLineText(kKinds[i % 4], "09-15-2021", "10:15:00", "amy", "AMY-PC", payload));
    }
    return lines;
  }

  test::TestState state_;
  std::size_t students_count_;
  std::string share_;
  synthetic::SchoolOptions options_;
  synthetic::SchoolSummary summary_;
  std::string students_, extend_;
  std::vector<std::string> requests_;
};

void Floor(benchmark::State& st, School& school) {
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(school.Entries()));
}

// This process's CPU time, user and system: the load moves it far less
// than the wall time, and the shared folder's lock takes are system time.
double CpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void ApplyPass(benchmark::State& st, School& school) {
  std::size_t syncs = 0;
  double cpu = 0;
  // A box nobody answers ends the run with its text, not the process.
  try {
    for (auto _ : st) {
      st.PauseTiming();
      school.Restore();
      st.ResumeTiming();
      const bench::SyncCount count;
      const double before = CpuSeconds();
      ApplyRequestFiles(school.s());
      cpu += CpuSeconds() - before;
      syncs = count.syncs;
    }
  } catch (const std::exception& e) {
    st.SkipWithError(e.what());
    return;
  } catch (const headless::HeadlessFailure& e) {
    st.SkipWithError(e.what());
    return;
  }
  if (!school.AllApplied()) st.SkipWithError("the request file was not handled");
  st.counters["syncs"] = static_cast<double>(syncs);
  st.counters["cpu_ms"] = cpu * 1e3 / static_cast<double>(st.iterations());
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kLines));
}

std::string Name(const char* what, std::size_t students) { return std::string(what) + "/" + std::to_string(students); }

void PrintTimes(const MedianReporter& r) {
  std::printf("%8s %9s %9s %9s %9s %9s %9s %7s\n", "students", "floor ms", "pass ms", "x floor", "us a line", "CPU ms",
              "x floor", "syncs");
  for (std::size_t n : kSizes) {
    const auto floor = r.Seconds(Name("Floor", n)), pass = r.Seconds(Name("ApplyRequests", n));
    const auto syncs = r.Counter(Name("ApplyRequests", n), "syncs");
    const auto cpuMs = r.Counter(Name("ApplyRequests", n), "cpu_ms");
    if (!floor || !pass || !syncs || !cpuMs) continue;
    std::printf("%8zu %9.3f %9.3f %9.1f %9.1f %9.2f %9.1f %7.0f\n", n, *floor * 1e3, *pass * 1e3, *pass / *floor,
                *pass * 1e6 / static_cast<double>(kLines), *cpuMs, *cpuMs / (*floor * 1e3), *syncs);
  }
  std::printf("(one file of %zu lines; floor: both data files in memory, every entry walked once;\n"
              " CPU: the pass's own, user and system, against the floor's time;\n"
              " syncs: every sync of the pass, a folder's too, for its one file; goal <= 6)\n",
              kLines);
}

// Under callgrind: the school is made and the file put back uncounted.
int CountPass(std::size_t students) {
  try {
    School school(students);
    school.Restore();
    KVT_CALLGRIND_START();
    ApplyRequestFiles(school.s());
    KVT_CALLGRIND_STOP();
    return school.AllApplied() ? 0 : 1;
  } catch (const headless::HeadlessFailure& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}

int WriteFiles(std::size_t students, const std::filesystem::path& folder) {
  School school(students);
  school.Restore();
  ApplyRequestFiles(school.s());
  if (!school.AllApplied()) return 1;
  std::filesystem::create_directories(folder);
  school.CopyDataFiles(folder);
  return 0;
}

int CountFloor(std::size_t students) {
  School school(students);
  school.Restore();
  KVT_CALLGRIND_START();
  benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
  KVT_CALLGRIND_STOP();
  return 0;
}

// callgrind's "totals:" line: what was counted between START and STOP.
std::optional<double> Counted(const std::string& mode, std::size_t students) {
  const std::filesystem::path out = test::MakeTempFolder("kvt-bench-callgrind") / "out";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  if (!bench::RunProgram({"valgrind", "--tool=callgrind", "--instr-atstart=no", "-q", "--callgrind-out-file=" + out.string(), self,
            mode, std::to_string(students)}))
    return std::nullopt;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("totals:", 0) == 0) return std::stod(line.substr(line.find(':') + 1));
  return std::nullopt;
}

// As the timed runs count them: a pass after the first, which also makes
// the year's Publisher log.
std::size_t SyncsOfOnePass(std::size_t students) {
  School school(students);
  school.Restore();
  ApplyRequestFiles(school.s());
  school.Restore();
  const bench::SyncCount count;
  ApplyRequestFiles(school.s());
  return school.AllApplied() ? count.syncs : 0;
}

int CountInstructions() {
  std::printf("%8s %14s %9s %16s %9s %7s\n", "students", "instr a line", "x 1,000", "floor a student", "x 1,000",
              "syncs");
  std::optional<double> line1000, floor1000;
  for (std::size_t n : kSizes) {
    const auto pass = Counted("--count-pass", n), floor = Counted("--count-floor", n);
    if (!pass || !floor) {
      std::printf("%8zu could not be counted (valgrind?)\n", n);
      continue;
    }
    const double perLine = *pass / static_cast<double>(kLines), perStudent = *floor / static_cast<double>(n);
    if (n == 1000) line1000 = perLine, floor1000 = perStudent;
    std::printf("%8zu %14.0f %9.2f %16.0f %9.2f %7zu\n", n, perLine, line1000 ? perLine / *line1000 : 0.0, perStudent,
                floor1000 ? perStudent / *floor1000 : 0.0, SyncsOfOnePass(n));
  }
  std::printf("(instructions of one pass over a file of %zu lines, a line; the floor walks every entry once,\n"
              " counted a student; goal: a line at 30,000 within 1.5 x of a line at 1,000, <= 6 syncs a file)\n",
              kLines);
  return 0;
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  if (argc == 3 && std::string(argv[1]) == "--count-pass") return CountPass(std::strtoul(argv[2], nullptr, 10));
  if (argc == 3 && std::string(argv[1]) == "--count-floor") return CountFloor(std::strtoul(argv[2], nullptr, 10));
  if (argc == 2 && std::string(argv[1]) == "--instructions") return CountInstructions();
  if (argc == 4 && std::string(argv[1]) == "--write-files") return WriteFiles(std::strtoul(argv[2], nullptr, 10), argv[3]);
  benchmark::Initialize(&argc, argv);
  std::vector<std::unique_ptr<School>> schools;
  for (std::size_t n : kSizes) {
    School* school = schools.emplace_back(std::make_unique<School>(n)).get();
    AddCase(Name("Floor", n), [school](benchmark::State& st) { Floor(st, *school); });
    // The files put back before each run.
    AddCaseOfRuns(Name("ApplyRequests", n), [school](benchmark::State& st) { ApplyPass(st, *school); }, 5);
  }
  return RunAndPrint([](const MedianReporter& r) { PrintTimes(r); });
}
