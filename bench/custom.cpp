// The custom data tool on the synthetic school of 8,000 (and 2,000), 40
// entries a student, against the floor (both data files read whole, every
// entry walked once): the "n/a" lines of pull mode written into a fresh
// folder (one appended file a student; the first run also extends every
// full history), and the collection of the grid from them.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/custom/CollectData.h"
#include "analysis/custom/SimulateData.h"
#include "analysis/custom/TnLFolders.h"
#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kCustomEntriesPerStudent = 40;

struct CustomCase {
  const char* name;
};
constexpr CustomCase kCustomCases[] = {{"Simulate"}, {"Collect"}};

using CustomSchool = synthetic::OpenedSchool;

void RemovePullFolder(CustomSchool& school) {
  std::error_code ec;
  std::filesystem::remove_all(school.s().fs.Resolve(FolderPathOf(PullTnLFolder(school.s()))), ec);
}

void Simulate(benchmark::State& st, CustomSchool& school) {
  std::size_t files = 0;
  for (auto _ : st) {
    st.PauseTiming();
    RemovePullFolder(school);
    st.ResumeTiming();
    files = SimulateData(school.s(), PullTnLFolder(school.s()), CustomKind::Infractions).files;
  }
  st.counters["files"] = static_cast<double>(files);
}

void Collect(benchmark::State& st, CustomSchool& school) {
  RemovePullFolder(school);
  SimulateData(school.s(), PullTnLFolder(school.s()), CustomKind::Infractions);
  std::size_t rows = 0;
  for (auto _ : st) rows = CollectCustomData(school.s(), PullTnLFolder(school.s()), CustomKind::Infractions).rows.size();
  st.counters["rows"] = static_cast<double>(rows);
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {2000, 8000};
  const auto schools = AddCasesForEachSize(
      sizes,
      [](std::size_t size) {
        auto school = std::make_unique<CustomSchool>(size, kCustomEntriesPerStudent);
        // The school of 8,000 fills extend.dat: the histories that cannot grow are told, as in the program.
        school->state().host().SetMessageResponder([](const ui::MessageRequest&) { return std::optional(ui::MsgResult::OK); });
        return school;
      },
      SchoolCases<CustomSchool>{{"Floor", synthetic::WalkFloor<CustomSchool>}, {"Simulate", Simulate}, {"Collect", Collect}});
  return RunAndPrint([&](const MedianReporter& r) { PrintFloorTable(r, sizes, NamesOf(kCustomCases)); });
}
