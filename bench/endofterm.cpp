// The end-of-term tools over the synthetic school of 8,000 students: the
// bump into a new year folder (every student read, the new student file
// and the carried settings written, the folder renamed into place), a
// restart marker into every grade and a fresh start for every grade,
// each from the same files, 20 entries a student. Beside them the floor
// of the same school: both data files into memory and every history entry
// walked.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "maintenance/endofterm/FreshStarts.h"
#include "maintenance/endofterm/GradeBump.h"
#include "maintenance/endofterm/NewYearFolder.h"
#include "maintenance/endofterm/RestartMarkers.h"
#include "platform/fs/TextFile.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;

void BumpUp(benchmark::State& st, synthetic::OpenedSchool& school) {
  ProgramState& s = school.s();
  const NewYearFolderPlan plan{"c:\\kvt\\kvt21", "c:\\kvt\\kvt22"};
  const std::filesystem::path made = school.state().root() / "kvt" / "kvt22";
  for (auto _ : st) {
    const BumpedSchool bumped = BumpOpenSchool(s, ChooseBump(s.core.kvt.GradeCodes, true, false, s.core.dj));
    BuildNewYearFolder(s.fs, plan, bumped);
    st.PauseTiming();
    std::filesystem::remove_all(made);
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kStudents));
}

// The school as it was before each run, so every run changes every student.
class SchoolAsBefore {
 public:
  explicit SchoolAsBefore(ProgramState& s)
      : s_(s), students_(s.core.studentFile.ReadAllRecords()), extend_(s.core.extendFile.ReadAllRecords()) {}
  void Put() {
    s_.core.studentFile.ReplaceContents(s_.fs, students_);
    s_.core.extendFile.ReplaceContents(s_.fs, extend_);
  }

 private:
  ProgramState& s_;
  std::string students_, extend_;
};

void WholeSchool(benchmark::State& st, synthetic::OpenedSchool& school, const std::function<void()>& tool) {
  SchoolAsBefore before(school.s());
  for (auto _ : st) {
    tool();
    st.PauseTiming();
    before.Put();
    st.ResumeTiming();
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kStudents));
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  // 20 entries a student: at 40 the extension file is all but full, and a
  // marker for every student would measure the refusals of a full file.
  synthetic::OpenedSchool school(kStudents, 20);
  ProgramState& s = school.s();
  const std::string grades = s.core.kvt.GradeCodes;
  // Any box would be a refusal the figures must not hide.
  int told = 0;
  school.state().host().SetMessageResponder([&told](const ui::MessageRequest&) -> std::optional<ui::MsgResult> {
    ++told;
    return ui::MsgResult::OK;
  });
  AddCase("Floor/8000", [&](benchmark::State& st) { synthetic::WalkFloor(st, school); });
  AddCaseOfRuns("BumpUp/8000", [&](benchmark::State& st) { BumpUp(st, school); }, 20);
  AddCaseOfRuns("RestartMarker/8000", [&](benchmark::State& st) {
    WholeSchool(st, school, [&] { PutMarkerInGrades(s, "Ro1001" + s.core.dj, grades); });
  }, 10);
  AddCaseOfRuns("FreshStart/8000", [&](benchmark::State& st) {
    WholeSchool(st, school, [&] { GiveGradesEntry(s, "FRESH-" + s.core.dj, grades); });
  }, 10);
  return RunAndPrint([&told](const MedianReporter& r) {
    for (const char* name : {"BumpUp/8000", "RestartMarker/8000", "FreshStart/8000"})
      PrintAgainstFloor(r, "Floor/8000", name, name);
    if (told > 0) std::printf("%d boxes were shown: the figures include refusals\n", told);
  });
}
