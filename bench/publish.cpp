// Publishing a synthetic school (FullHouse.dat, the data set under its
// published names, pubseq.dat) and downloading it on a second station, at
// 1,000, 8,000 and 30,000 students, each beside its floor measured in the
// same run: the same files' bytes written as new files of a folder on the
// same disk, with one sync of that file system at the end (the school's
// first publication beside the first such copy, each run once). Each case
// prints its wall and CPU time against the floor's and the syncs it made
// (every fsync, fdatasync and folder sync of platform/fs). The school's
// first publication (the share still empty, the school just written and
// synced) is timed once, apart.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/SyncCount.h"
#include "platform/fs/TextFile.h"
#include "sharing/copy/DataCopy.h"
#include "sharing/copy/PublishedSet.h"
#include "sharing/publish/PublishNow.h"
#include "tests/support/TempFolder.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// extend.dat ends at record 9999: 30,000 students hold about 10 entries each.
std::size_t EntriesPerStudent(std::size_t students) { return students > 8000 ? 10 : 40; }

using bench::SyncCount;

double ProcessCpuSeconds() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class SharedSchool {
 public:
  explicit SharedSchool(std::size_t students)
      : shared_(test::MakeTempFolder("kvt-bench-shared")), floor_(test::MakeTempFolder("kvt-bench-floor")) {
    synthetic::SchoolOptions options;
    options.students = students;
    options.entries = students * EntriesPerStudent(students);
    synthetic::OpenSyntheticSchool(front_, options);
    students_ = students;
    for (test::TestState* t : {&front_, &back_}) {
      t->s().core.sharing.HostName = t == &front_ ? "FRONT" : "BACK";
      t->s().core.sharing.SetSharedFolder(shared_.string() + "\\");
      t->Write("sharing.txt", std::string(t == &front_ ? "Publish," : "Subscribe,") + shared_.string() + "\\\r\n");
    }
    front_.s().core.sharing.NetUserStatus = "publish";
    back_.s().core.dj = front_.s().core.dj;
    // The school's fresh bytes on the disk first, so the first
    // publication's sync does not wait for them.
    if (const int fd = ::open(front_.DataFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
      ::syncfs(fd);
      ::close(fd);
    }
    // The first copy and the first publication each write files new to
    // the page cache; the later runs write where their last ones were.
    first_ = TimeOnce([this] { CopyTheSetWithOneSync(); });
    const SyncCount count;
    firstPublication_ = TimeOnce([this] { Publish(); });
    firstSyncs_ = count.syncs;
  }
  struct Once {
    double ms = 0, cpuMs = 0;
  };
  template <typename Step>
  static Once TimeOnce(Step step) {
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    step();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            (ProcessCpuSeconds() - cpu) * 1e3};
  }
  ~SharedSchool() {
    std::error_code ec;
    fs::remove_all(shared_, ec);
    fs::remove_all(floor_, ec);
  }
  void Publish() {
    ProgramState& s = front_.s();
    if (!s.core.studentFile.IsOpen()) front_.OpenDataFiles();
    ReplaceLines(s.fs, "FullHouse.dat", FullHouseLines(s.core.studentFile, s.core.dj));
    if (RunDataCopy(s, s.fs.CurDir(), s.core.sharing.SharedFolder()).end != CopyEnd::Copied) std::abort();
  }
  void Download() {
    ProgramState& s = back_.s();
    if (RunDataCopy(s, s.core.sharing.SharedFolder(), s.fs.CurDir()).end != CopyEnd::Copied) std::abort();
  }
  // The files a publication carries, as they lie in the data folder,
  // written anew into the floor folder, then one sync of its file system.
  void CopyTheSetWithOneSync() {
    std::vector<std::string> names = {"maindata.dat", "extend.dat", "pubseq.dat", "date.dat"};
    for (const SetFile& file : SupportingFiles()) names.push_back(file.local);
    int last = -1;
    for (const std::string& name : names) {
      const fs::path from = front_.DataFolder() / name;
      std::error_code ec;
      if (!fs::is_regular_file(from, ec)) continue;
      const fs::path to = floor_ / name;
      fs::remove(to, ec);
      std::string bytes = ReadAll(front_.s().fs, name);
      const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
      if (last >= 0) ::close(last);
      last = fd;
    }
    if (last < 0 || ::syncfs(last) != 0) std::abort();
    ::close(last);
  }
  std::size_t Students() const { return students_; }
  const Once& FirstCopy() const { return first_; }
  const Once& FirstPublication() const { return firstPublication_; }
  std::size_t FirstSyncs() const { return firstSyncs_; }

 private:
  test::TestState front_, back_;
  fs::path shared_, floor_;
  std::size_t students_ = 0;
  Once first_, firstPublication_;
  std::size_t firstSyncs_ = 0;
};

// Runs step once an iteration, with its process CPU time and its syncs.
template <typename Step>
void Timed(benchmark::State& st, Step step) {
  double cpu = 0;
  std::size_t syncs = 0;
  for (auto _ : st) {
    const SyncCount count;
    const double before = ProcessCpuSeconds();
    step();
    cpu += ProcessCpuSeconds() - before;
    syncs = count.syncs;
  }
  st.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  st.counters["syncs"] = static_cast<double>(syncs);
}

void PrintRatios(const MedianReporter& r, const std::vector<std::unique_ptr<SharedSchool>>& schools) {
  std::printf("%9s %-18s %10s %10s %8s | %9s %9s %8s | %6s\n", "students", "case", "ms", "floor ms", "x floor",
              "cpu ms", "floor cpu", "x floor", "syncs");
  for (const auto& school : schools) {
    const std::string n = std::to_string(school->Students());
    const std::string floorName = "CopyWithOneSync/" + n + "/real_time";
    const auto floor = r.Seconds(floorName);
    const auto floorCpu = r.Counter(floorName, "cpu_ms");
    if (!floor || !floorCpu) continue;
    std::printf("%9s %-18s %10.2f %10.2f %8s | %9.2f %9.2f %8s | %6s\n", n.c_str(), "floor", *floor * 1e3,
                *floor * 1e3, "1.00", *floorCpu, *floorCpu, "1.00", "1");
    const auto& copy = school->FirstCopy();
    const auto& first = school->FirstPublication();
    std::printf("%9s %-18s %10.2f %10.2f %8.2f | %9.2f %9.2f %8.2f | %6zu\n", n.c_str(), "first publication",
                first.ms, copy.ms, first.ms / copy.ms, first.cpuMs, copy.cpuMs, first.cpuMs / copy.cpuMs,
                school->FirstSyncs());
    for (const char* name : {"PublishTheSchool", "DownloadTheSchool"}) {
      const std::string run = std::string(name) + "/" + n + "/real_time";
      const auto t = r.Seconds(run);
      const auto cpu = r.Counter(run, "cpu_ms");
      const auto syncs = r.Counter(run, "syncs");
      if (!t || !cpu || !syncs) continue;
      std::printf("%9s %-18s %10.2f %10.2f %8.2f | %9.2f %9.2f %8.2f | %6.0f\n", n.c_str(),
                  name == std::string("PublishTheSchool") ? "publication" : "download", *t * 1e3, *floor * 1e3,
                  *t / *floor, *cpu, *floorCpu, *cpu / *floorCpu, *syncs);
    }
  }
  std::printf("(floor: the same files written anew and one syncfs, the first publication beside the first such\n"
              " copy, both once; cpu: the process's user and system time)\n");
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  std::vector<std::unique_ptr<SharedSchool>> schools;
  for (std::size_t students : {1000u, 8000u, 30000u}) {
    SharedSchool* school = schools.emplace_back(std::make_unique<SharedSchool>(students)).get();
    const std::string n = "/" + std::to_string(students);
    // Side by side: each case beside its own floor.
    AddCase("CopyWithOneSync" + n, [school](benchmark::State& st) { Timed(st, [&] { school->CopyTheSetWithOneSync(); }); })
        ->UseRealTime();
    AddCase("PublishTheSchool" + n, [school](benchmark::State& st) { Timed(st, [&] { school->Publish(); }); })
        ->UseRealTime();
    AddCase("DownloadTheSchool" + n, [school](benchmark::State& st) { Timed(st, [&] { school->Download(); }); })
        ->UseRealTime();
  }
  return RunAndPrint([&](const MedianReporter& r) { PrintRatios(r, schools); });
}
