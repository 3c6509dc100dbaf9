// The whole headless start-up of KVT to its main window, each run in a
// fresh process (so the process's own copies of the files are read as a
// real start reads them), on synthetic schools of 1,000 to 30,000 students
// (40 entries a student, 10 at 30,000 where extend.dat holds no more),
// against the floor of the same school: a fresh process that reads the
// three data files (maindata.dat, extend.dat, RX.dat) whole and ends,
// and against `cat` of the same three files into /dev/null.
// The sample school (10 students) is timed beside them, and the syncs
// each start makes are counted. The schools are
// written once, before any run, and started twice untimed: what is timed
// is a later start of the day.
//
//   bench_startup                          the benchmark
//   bench_startup --write-school ROOT N    writes the school of N students
//       under ROOT (program folder ROOT/kvt, data ROOT/kvt/kvt21), for
//       bench/qt-startup; --write-school-10 the same with 10 entries a student
//   bench_startup --start-up ROOT N        one start (under callgrind only
//       the start itself is counted), for bench_guard

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/Callgrind.h"
#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/SyntheticSchool.h"
#include "platform/fs/NativeIo.h"
#include "bench/SyncCount.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/shell/Shell.h"
#include "startup/KvtProgram.h"
#include "startup/frmMain.h"
#include "platform/shell/EndProgram.h"
#include "state/InstallSettings.h"
#include "state/ProgramState.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace kvt {
namespace {

namespace fs = std::filesystem;

// extend.dat ends at record 9999: 30,000 students hold about 10 entries each.
std::size_t EntriesPerStudent(std::size_t students) { return students > 8000 ? 10 : 40; }

synthetic::SchoolOptions OptionsFor(std::size_t students, std::size_t perStudent = 0) {
  synthetic::SchoolOptions o;
  o.students = students;
  o.entries = students * (perStudent != 0 ? perStudent : EntriesPerStudent(students));
  return o;
}

fs::path DataFolder(const fs::path& root) { return root / "kvt" / "kvt21"; }

const fs::path kSample = fs::path(KVT_SOURCE_ROOT) / "sample" / "kvt21";

// A program folder that points at the data folder, as an installed station has.
synthetic::SchoolSummary WriteSchool(const fs::path& root, std::size_t students, std::size_t perStudent = 0) {
  fs::create_directories(DataFolder(root));
  synthetic::SchoolSummary summary;
  if (students == 0) {
    for (const auto& f : fs::directory_iterator(kSample)) fs::copy_file(f.path(), DataFolder(root) / f.path().filename());
    summary.students = 10;
  } else {
    summary = synthetic::WriteSyntheticSchool(DataFolder(root), OptionsFor(students, perStudent));
  }
  synthetic::detail::WriteBytes(root / "kvt" / "KVTpath.txt", "c:\\kvt\\kvt21\r\n");
  return summary;
}

// ---- In the fresh process.

using bench::SyncCount;

// Where a start leaves the number of its syncs for the benchmark: beside
// the program folder, never read by the program.
fs::path SyncsFile(const fs::path& root) { return root / "start-syncs.txt"; }

// KVT's start-up on the headless screen, every box answered OK; 0 when
// the main window is shown at its end. Students 0: the sample school.
int StartUp(const fs::path& root, std::size_t students) {
  InstallSettings settings = DefaultInstallSettings(root);
  settings.drives['c'] = root;
  const Date today = students == 0 ? Date{2021, 9, 15} : synthetic::SyntheticToday(OptionsFor(students));
  auto clock = std::make_unique<FakeClock>(DateTime{today, 9, 0, 0});
  FakeClock& fakeClock = *clock;
  auto shell = std::make_unique<RecordingShell>();
  Shell& recording = *shell;
  headless::HeadlessHost host(fakeClock, recording);
  host.SetMessageResponder([](const ui::MessageRequest& box) -> std::optional<ui::MsgResult> {
    std::fprintf(stderr, "box: %s\n", box.prompt.c_str());
    return ui::MsgResult::OK;
  });
  auto state = std::make_unique<ProgramState>(root / "kvt", std::move(settings), std::move(clock), std::move(shell));
  int result = 3;
  try {
    state->AttachUi(host);
    const SyncCount count;
    KVT_CALLGRIND_START();
    StartKvt(*state);
    KVT_CALLGRIND_STOP();
    std::ofstream(SyncsFile(root)) << count.syncs << "\n";
    if (state->forms->Get<frmMain>("frmMain").IsShown()) result = 0;
  } catch (const ProgramEnded& e) {
    std::fprintf(stderr, "the start-up ended: %s\n", e.Reason().c_str());
  }
  state->forms.reset();
  return result;
}

int ReadDataFiles(const fs::path& root) {
  std::size_t bytes = 0;
  for (const char* name : {"maindata.dat", "extend.dat", "RX.dat"}) {
    std::string contents;
    if (native_io::ReadFile(DataFolder(root) / name, contents)) return 3;
    bytes += contents.size();
  }
  return bytes > 0 ? 0 : 3;
}

// ---- In the benchmark.

std::string ThisProgram() { return fs::read_symlink("/proc/self/exe").string(); }

// Runs program with args, its output into /dev/null when quiet; true when
// it ended well. cpuSeconds gets the child's user and system time: a figure
// a busy machine moves far less than the wall time; faults its page faults
// (each page of fresh memory the kernel clears and maps is one).
bool RunProgram(const std::string& program, const std::vector<std::string>& args, double* cpuSeconds, bool quiet,
                double* faults = nullptr) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) return false;
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  if (cpuSeconds) *cpuSeconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
  if (faults) *faults += static_cast<double>(usage.ru_minflt + usage.ru_majflt);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs this program again with args.
bool RunFresh(const std::vector<std::string>& args, double* cpuSeconds = nullptr, double* faults = nullptr) {
  return RunProgram(ThisProgram(), args, cpuSeconds, false, faults);
}

// Everything written under folder reaches the disk (its file system's syncfs).
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

class School {
 public:
  explicit School(std::size_t students) : students_(students), root_(test::MakeTempFolder("kvt-bench-start")) {
    const synthetic::SchoolSummary summary = WriteSchool(root_, students);
    std::printf("school of %zu students: %zu entries stored, %zu refused (extend.dat full)\n", summary.students,
                summary.entries, summary.refused);
    // Timed: a later start of the day on a quiet disk. The day's first start
    // makes the weekday set and the rescue copy; the second writes the copy
    // again after the order check settled records; both untimed, and the
    // school's fresh bytes reach the disk before the first timed start, so
    // no start's sync waits for them.
    for (int start = 0; start < 2; ++start) RunFresh(Args("--start-up"));
    SyncFolder(DataFolder(root_));
  }
  ~School() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::vector<std::string> Args(const char* mode) const { return {mode, root_.string(), std::to_string(students_)}; }
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> files;
    for (const char* name : {"maindata.dat", "extend.dat", "RX.dat"}) files.push_back((DataFolder(root_) / name).string());
    return files;
  }
  // The syncs of the last start.
  double LastSyncs() const {
    double n = -1;
    std::ifstream(SyncsFile(root_)) >> n;
    return n;
  }

 private:
  std::size_t students_;
  fs::path root_;
};

void Run(benchmark::State& st, const School& school, const char* mode) {
  const std::vector<std::string> args = school.Args(mode);
  double cpu = 0, faults = 0;
  for (auto _ : st) {
    if (!RunFresh(args, &cpu, &faults)) {
      st.SkipWithError("the fresh process did not end well");
      break;
    }
  }
  st.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  st.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
  if (std::string(mode) == "--start-up") st.counters["syncs"] = school.LastSyncs();
}

// `cat` of the three data files into /dev/null, each run a fresh process.
void RunCat(benchmark::State& st, const School& school) {
  const std::vector<std::string> files = school.DataFiles();
  double cpu = 0, faults = 0;
  for (auto _ : st) {
    if (!RunProgram("/bin/cat", files, &cpu, true, &faults)) {
      st.SkipWithError("cat did not end well");
      break;
    }
  }
  st.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  st.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

std::string Label(std::size_t students) { return students == 0 ? "sample" : std::to_string(students); }

void PrintRatios(const MedianReporter& times, const std::vector<std::size_t>& sizes) {
  std::printf("%9s %12s %12s %10s %10s %10s %12s | %10s %10s %10s %8s | %6s | %8s %8s %8s\n", "students", "start ms",
              "floor ms", "x floor", "x cat", "x sample", "x 1,000", "cpu ms", "floor cpu", "x floor", "x cat", "syncs",
              "faults", "floor", "cat");
  // Real time (the child's own time is not the benchmark's CPU time).
  const auto sample = times.Seconds("HeadlessStartUp/sample/real_time");
  const auto thousand = times.Seconds("HeadlessStartUp/1000/real_time");
  for (std::size_t size : sizes) {
    const std::string suffix = "/" + Label(size) + "/real_time";
    const auto start = times.Seconds("HeadlessStartUp" + suffix);
    const auto floor = times.Seconds("ReadDataFiles" + suffix);
    const auto cpu = times.Counter("HeadlessStartUp" + suffix, "child_cpu_ms");
    const auto floorCpu = times.Counter("ReadDataFiles" + suffix, "child_cpu_ms");
    const auto cat = times.Seconds("CatDataFiles" + suffix);
    const auto catCpu = times.Counter("CatDataFiles" + suffix, "child_cpu_ms");
    const auto syncs = times.Counter("HeadlessStartUp" + suffix, "syncs");
    const auto faults = times.Counter("HeadlessStartUp" + suffix, "faults");
    const auto floorFaults = times.Counter("ReadDataFiles" + suffix, "faults");
    const auto catFaults = times.Counter("CatDataFiles" + suffix, "faults");
    if (!start || !floor || !cat || !sample || !thousand || !cpu || !floorCpu || !catCpu || !syncs) continue;
    if (!faults || !floorFaults || !catFaults) continue;
    std::printf("%9s %12.2f %12.2f %10.2f %10.2f %10.2f %12.2f | %10.2f %10.2f %10.2f %8.2f | %6.0f | %8.0f %8.0f %8.0f\n",
                Label(size).c_str(), *start * 1e3, *floor * 1e3, *start / *floor, *start / *cat, *start / *sample,
                *start / *thousand, *cpu, *floorCpu, *cpu / *floorCpu, *cpu / *catCpu, *syncs, *faults, *floorFaults,
                *catFaults);
  }
  std::printf("(cpu: the fresh process's own user and system time; x cat: against cat of the same three files\n"
              " into /dev/null; syncs: the start's, the floor makes none; faults: each process's page faults)\n");
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  if (argc == 4 && std::string(argv[1]) == "--write-school") {
    WriteSchool(argv[2], std::strtoul(argv[3], nullptr, 10));
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--write-school-10") {
    WriteSchool(argv[2], std::strtoul(argv[3], nullptr, 10), 10);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--start-up") return StartUp(argv[2], std::strtoul(argv[3], nullptr, 10));
  if (argc == 4 && std::string(argv[1]) == "--read-data-files") return ReadDataFiles(argv[2]);

  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {0, 1000, 8000, 30000};
  std::vector<std::unique_ptr<School>> schools;
  for (std::size_t size : sizes) {
    schools.push_back(std::make_unique<School>(size));
    const School* school = schools.back().get();
    const std::string suffix = "/" + Label(size);
    // Side by side: each start-up beside its own floor.
    AddCase("ReadDataFiles" + suffix, [school](benchmark::State& st) { Run(st, *school, "--read-data-files"); })
        ->UseRealTime();
    AddCase("CatDataFiles" + suffix, [school](benchmark::State& st) { RunCat(st, *school); })->UseRealTime();
    AddCase("HeadlessStartUp" + suffix, [school](benchmark::State& st) { Run(st, *school, "--start-up"); })->UseRealTime();
  }
  return RunAndPrint([&](const MedianReporter& r) { PrintRatios(r, sizes); });
}
