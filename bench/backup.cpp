// The daily back-up of the synthetic school of 8,000 students against the
// floor: the same five data files copied with one std::filesystem::copy_file
// each. The set's marker is removed between runs, untimed, so every run
// makes the whole set.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "startup/backup/DailyBackUp.h"
#include "core/records/WeekdaySets.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// Registers a plain copy and the program's own back-up as two cases over one shared school, then
// prints the second against the first. Both cases read the same data folder, and the copies go to
// names starting with "floor", so they do not replace the files they are made from.
class BackUpSchool {
 public:
  BackUpSchool() {
    synthetic::SchoolOptions options;
    synthetic::OpenSyntheticSchool(state_, options);
    for (const char* name : {"teacher.dat", "kvt.dat", "site.dat"}) {
      // Only missing files are made up, since copy_file throws when its source does not exist.
      // Each is 50 bytes: 40 + 2 + 6 + 2.
      if (!fs::exists(state_.DataFolder() / name)) {
        std::ofstream(state_.DataFolder() / name, std::ios::binary) << std::string(40, 'x') << "\r\nzzzzzz\r\n";
      }
    }
  }
  test::TestState& State() { return state_; }
  void ForgetTodaysSet() {
    ProgramState& s = state_.s();
    const std::string set = WeekdaySetName(s.clock->Today());
    // With no marker found, nothing is deleted.
    if (const auto marker = FindSetMarker(s.fs, set)) s.fs.Kill(*marker);
  }

 private:
  test::TestState state_;
};

// Built on the first call, which the cases make before their timing loop, so the set-up is not
// counted.
BackUpSchool& TheSchool() {
  static BackUpSchool school;
  return school;
}

void DailyBackUpOfTheSchool(benchmark::State& st) {
  BackUpSchool& school = TheSchool();
  for (auto _ : st) {
    st.PauseTiming();
    school.ForgetTodaysSet();
    st.ResumeTiming();
    DailyBackUp(school.State().s());
  }
}

void CopyFileOfTheSameBytes(benchmark::State& st) {
  BackUpSchool& school = TheSchool();
  const fs::path folder = school.State().DataFolder();
  for (auto _ : st) {
    for (const SetMember& m : WeekdaySetMembers()) {
      // From the second pass on the targets exist, and without overwrite_existing copy_file would
      // throw.
      fs::copy_file(folder / m.dataFile, folder / (std::string("floor") + m.suffix), fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  AddCaseOfRuns("CopyFileOfTheSameBytes", CopyFileOfTheSameBytes, 50);
  AddCaseOfRuns("DailyBackUp", DailyBackUpOfTheSchool, 30);
  return RunAndPrint([](const MedianReporter& r) {
    PrintAgainstFloor(r, "CopyFileOfTheSameBytes", "DailyBackUp", "8,000 students, DailyBackUp against copy_file");
  });
}
