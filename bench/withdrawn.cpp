// Removing the withdrawn students of the synthetic school of 8,000 (every
// sixteenth, 500 in all): one pass, their exceptions lines in one write,
// the records in one commit; then the same followed by the order pass
// that puts the deleted records behind the last student. Beside them the
// floor of the same school: both data files into memory and every history
// entry walked. Each round starts again from the school as it was.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "core/records/LostRecords.h"
#include "core/records/StudentFileOrder.h"
#include "data/StudentRecord.h"
#include "maintenance/withdrawn/WithdrawnRemoval.h"
#include "platform/fs/TextFile.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;
constexpr std::uint32_t kEvery = 16;

void MarkWithdrawn(ProgramState& s) {
  for (std::uint32_t n = kEvery; n <= kStudents; n += kEvery) {
    StudentRecord r(s.core.studentFile.Read(n));
    r.SetFlagRegister("W?????");
    s.core.studentFile.Write(n, r.Bytes());
  }
}

void Restore(synthetic::OpenedSchool& school, const std::string& students) {
  ProgramState& s = school.s();
  s.core.studentFile.Close();
  s.core.extendFile.Close();
  WriteAll(s.fs, "maindata.dat", students);
  if (s.fs.FileExists(kExceptionsFile)) s.fs.Kill(kExceptionsFile);
  school.state().OpenDataFiles();
  s.core.StudentCount = static_cast<std::uint32_t>(kStudents);
}

void Removal(benchmark::State& st, synthetic::OpenedSchool& school, const std::string& students, bool order) {
  for (auto _ : st) {
    st.PauseTiming();
    Restore(school, students);
    st.ResumeTiming();
    const auto removed = RemoveWithdrawnRecords(school.s(), [](const StudentRecord&) { return true; });
    if (order) CheckOrder(school.s());
    benchmark::DoNotOptimize(removed.size());
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kStudents));
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  using synthetic::OpenedSchool;
  benchmark::Initialize(&argc, argv);
  OpenedSchool school(kStudents, 40);
  MarkWithdrawn(school.s());
  const std::string students = ReadAll(school.s().fs, "maindata.dat");
  return RunAgainstFloor<OpenedSchool>(
      school, {{"Floor/8000", synthetic::WalkFloor<OpenedSchool>},
               {"RemoveWithdrawn/500of8000",
                [&students](benchmark::State& st, OpenedSchool& s) { Removal(st, s, students, false); }, "", 0, 20},
               {"RemoveWithdrawnAndOrder/500of8000",
                [&students](benchmark::State& st, OpenedSchool& s) { Removal(st, s, students, true); }, "", 0, 20}});
}
