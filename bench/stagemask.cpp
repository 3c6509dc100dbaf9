// A new default mask written into every student of the synthetic school
// of 8,000 students (the Consequences page's answer Yes): one pass, every
// record changed, one commit. Beside it the floor of the same school:
// both data files into memory and every history entry walked.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "siteeditor/stages/StagesSave.h"

namespace kvt {
namespace {

constexpr std::size_t kStudents = 8000;

// Two masks in turn, so that every record changes each time.
void MaskPass(benchmark::State& st, synthetic::OpenedSchool& school) {
  std::uint8_t mask = 0x7E;
  for (auto _ : st) {
    mask = mask == 0x7E ? 0xFE : 0x7E;
    WriteMaskIntoEveryStudent(school.s(), mask);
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
  return RunAgainstFloor<OpenedSchool>(school, {{"Floor/8000", synthetic::WalkFloor<OpenedSchool>},
                                                {"MaskPass/8000", MaskPass, "A new mask into 8,000 students", 0, 30}});
}
