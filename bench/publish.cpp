// Publishing the synthetic school of 8,000 students (FullHouse.dat, the
// data set under its published names, pubseq.dat) and downloading it on a
// second station, each against two floors: the record walk (both data
// files into memory, every entry touched once) and copying the same files
// with one std::filesystem::copy_file each.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "platform/fs/TextFile.h"
#include "sharing/copy/DataCopy.h"
#include "sharing/publish/PublishNow.h"
#include "tests/support/TempFolder.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

class SharedSchool {
 public:
  SharedSchool() : shared_(test::MakeTempFolder("kvt-bench-shared")), floor_(test::MakeTempFolder("kvt-bench-floor")) {
    synthetic::SchoolOptions options;
    synthetic::OpenSyntheticSchool(front_, options);
    students_ = options.students;
    for (test::TestState* t : {&front_, &back_}) {
      t->s().core.sharing.HostName = t == &front_ ? "FRONT" : "BACK";
      t->s().core.sharing.SharingPath = shared_.string() + "\\";
      t->Write("sharing.txt", std::string(t == &front_ ? "Publish," : "Subscribe,") + shared_.string() + "\\\r\n");
    }
    front_.s().core.sharing.NetUserStatus = "publish";
    back_.s().core.dj = front_.s().core.dj;
    Publish();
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
    if (RunDataCopy(s, s.fs.CurDir(), s.core.sharing.SharingPath).end != CopyEnd::Copied) std::abort();
  }
  void Download() {
    ProgramState& s = back_.s();
    if (RunDataCopy(s, s.core.sharing.SharingPath, s.fs.CurDir()).end != CopyEnd::Copied) std::abort();
  }
  // The files of the set as they lie in the data folder, copied plainly.
  void CopyTheSet() {
    for (const auto& entry : fs::directory_iterator(front_.DataFolder())) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), floor_ / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
  std::size_t Walk() { return synthetic::WalkEveryEntry(front_.s(), students_); }

 private:
  test::TestState front_, back_;
  fs::path shared_, floor_;
  std::size_t students_ = 0;
};

SharedSchool& TheSchool() {
  static SharedSchool school;
  return school;
}

void RecordWalkFloor(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(TheSchool().Walk());
}
void CopyFileOfTheSameBytes(benchmark::State& st) {
  for (auto _ : st) TheSchool().CopyTheSet();
}
void PublishTheSchool(benchmark::State& st) {
  for (auto _ : st) TheSchool().Publish();
}
void DownloadTheSchool(benchmark::State& st) {
  for (auto _ : st) TheSchool().Download();
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  AddCase("RecordWalkFloor", RecordWalkFloor);
  AddCase("CopyFileOfTheSameBytes", CopyFileOfTheSameBytes);
  AddCase("PublishTheSchool", PublishTheSchool);
  AddCase("DownloadTheSchool", DownloadTheSchool);
  return RunAndPrint([](const MedianReporter& r) {
    const auto walk = r.Seconds("RecordWalkFloor");
    const auto copy = r.Seconds("CopyFileOfTheSameBytes");
    for (const char* name : {"PublishTheSchool", "DownloadTheSchool"}) {
      const auto t = r.Seconds(name);
      if (walk && copy && t) {
        std::printf("8,000 students: %s %.2f ms, x record walk %.1f, x copy_file %.2f\n", name, *t * 1e3, *t / *walk,
                    *t / *copy);
      }
    }
  });
}
