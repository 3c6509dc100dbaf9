// The back-up wizard's Extended back-up of the synthetic school of 8,000
// students into a set folder, and the restore of that set, against the
// floor: the same files copied with one std::filesystem::copy_file each.
// The job is carried out line by line as the ticks would, without the
// ticks' pauses.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "maintenance/backup/JobEngine.h"
#include "maintenance/backup/JobWriters.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// Times a back-up job, a restore job and a plain copy over one school built on first use. The list
// of lines is made before the timing loop, so the figures hold the carrying out and finishing of a
// job but not its planning. Each case prepares what it needs, so none relies on another having
// run.
const YearNames kYears{"kvt21", "kvt20"};
// Planning the back-up and planning the restore both take these options, so the two stay in step.
const BackUpOptions kExtended{true, true, false, false, false};

class WizardSchool {
 public:
  WizardSchool() {
    synthetic::SchoolOptions options;
    synthetic::OpenSyntheticSchool(state_, options);
    // Both record files are closed before a job copies or replaces them; the cases here go by file
    // and not through open records.
    state_.s().core.studentFile.Close();
    state_.s().core.extendFile.Close();
    fs::create_directories(state_.root() / "set");
    // copy_file does not create a missing target folder.
    fs::create_directories(state_.root() / "floor");
  }
  test::TestState& State() { return state_; }
  FileSystem& Files() { return state_.s().fs; }
  std::vector<std::string> BackUpLines() {
    return BackUpJobLines(Files(), {"c:\\kvt\\kvt21", kYears, kExtended, false, false});
  }
  // The lines come by value, so each run uses up its own copy and the caller's list serves every
  // pass.
  void Run(JobMode mode, std::vector<std::string> lines) {
    // A back-up and a restore differ here only in the mode and the lines; the folders are passed
    // in the same order.
    JobRun run = StartJob(mode, "c:\\kvt\\kvt21", "c:\\set", "kvt20", std::move(lines));
    while (!JobDone(run)) CarryOutNextLine(Files(), run);
    FinishJob(Files(), run);
  }

 private:
  test::TestState state_;
};

WizardSchool& TheSchool() {
  static WizardSchool school;
  return school;
}

void ExtendedBackUp(benchmark::State& st) {
  WizardSchool& school = TheSchool();
  const std::vector<std::string> lines = school.BackUpLines();
  for (auto _ : st) school.Run(JobMode::BackUp, lines);
}

void RestoreOfTheSet(benchmark::State& st) {
  WizardSchool& school = TheSchool();
  // An untimed back-up first, because the restore is planned from the set folder.
  school.Run(JobMode::BackUp, school.BackUpLines());
  const std::vector<std::string> lines = RestoreJobLines(school.Files(), {"c:\\set", kYears, kExtended, false});
  for (auto _ : st) school.Run(JobMode::Restore, lines);
}

void CopyFileOfTheSameBytes(benchmark::State& st) {
  WizardSchool& school = TheSchool();
  const fs::path data = school.State().DataFolder(), floor = school.State().root() / "floor";
  const std::vector<std::string> lines = school.BackUpLines();
  for (auto _ : st) {
    // Each line is taken as a bare file name in the data folder; one that named no file there
    // would make copy_file throw.
    for (const std::string& name : lines) fs::copy_file(data / name, floor / name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  AddCaseOfRuns("CopyFileOfTheSameBytes", CopyFileOfTheSameBytes, 30);
  AddCaseOfRuns("ExtendedBackUp", ExtendedBackUp, 20);
  AddCaseOfRuns("RestoreOfTheSet", RestoreOfTheSet, 20);
  return RunAndPrint([](const MedianReporter& r) {
    PrintAgainstFloor(r, "CopyFileOfTheSameBytes", "ExtendedBackUp", "8,000 students, Extended back-up against copy_file");
    // The restore has no floor of its own: it is held against the copy out of the data folder.
    PrintAgainstFloor(r, "CopyFileOfTheSameBytes", "RestoreOfTheSet", "8,000 students, restore against copy_file");
  });
}
