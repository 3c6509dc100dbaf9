// Two repair panel tools on the synthetic school of 8,000 students: the
// extension chain check (three passes over extend.dat, every chain walked
// from each of its records) and Remove Blank Names up to the program's end
// (fixdata.dat written whole). Beside them the floor of the same school.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "maintenance/repairs/ExtensionChains.h"
#include "maintenance/repairs/StudentFileRepairs.h"
#include "platform/shell/EndProgram.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;

void ChainCheck(benchmark::State& st, synthetic::OpenedSchool& school) {
  for (auto _ : st) CheckExtensionLinking(school.s());
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kStudents));
}

void BlankNames(benchmark::State& st, synthetic::OpenedSchool& school) {
  for (auto _ : st) {
    try {
      RemoveBlankNames(school.s());
    } catch (const ProgramEnded&) {
      // The repair ends the program as at a start; the next round opens the set again.
    }
    st.PauseTiming();
    school.state().OpenDataFiles();
    st.ResumeTiming();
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
  // Every question answered OK, every notice taken.
  school.state().host().SetMessageResponder(
      [](const ui::MessageRequest&) -> std::optional<ui::MsgResult> { return ui::MsgResult::OK; });
  return RunAgainstFloor<OpenedSchool>(school, {{"Floor/8000", synthetic::WalkFloor<OpenedSchool>},
                                                {"ChainCheck/8000", ChainCheck},
                                                {"BlankNames/8000", BlankNames, "", 0, 30}});
}
