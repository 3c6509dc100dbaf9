// The export of all entries and its import back (every history cleared and
// rebuilt, one journal write) in the synthetic school of 8,000 students,
// 40 entries each, against the floor of reading both files and walking
// every entry once.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "core/settings/StaffFile.h"
#include "maintenance/allentries/AllEntriesExport.h"
#include "maintenance/allentries/AllEntriesImport.h"
#include "platform/fs/TextFile.h"
#include "recordscreen/history/HistoryListing.h"

namespace kvt {
namespace {

constexpr const char* kExportFile = "all.csv";

class School {
 public:
  explicit School(std::size_t students) : school_(students, 40) {
    ProgramState& st = s();
    LoadStaffTable(st);
    st.ports.recordScreen.exportHistoryLines = ExportHistoryLines;
    // Clear every history first; every other box is an OK.
    school_.state().host().SetMessageResponder([](const ui::MessageRequest& q) {
      return std::optional(q.title == "Caution..." ? ui::MsgResult::Yes : ui::MsgResult::OK);
    });
    ExportAllEntries(st, kExportFile);
    std::printf("%zu lines exported\n", ReadLines(st.fs, kExportFile).size());
  }
  ProgramState& s() { return school_.s(); }
  std::size_t Students() const { return school_.Students(); }

 private:
  synthetic::OpenedSchool school_;
};

void Floor(benchmark::State& st, School& school) {
  for (auto _ : st) benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
}

void Export(benchmark::State& st, School& school) {
  for (auto _ : st) ExportAllEntries(school.s(), kExportFile);
}

void Import(benchmark::State& st, School& school) {
  ImportHooks hooks;
  hooks.chooseFile = [](const std::string&) { return std::optional<std::string>(kExportFile); };
  for (auto _ : st) {
    if (ImportAllEntriesAsked(school.s(), false, hooks) != ImportEnd::Imported) st.SkipWithError("not imported");
  }
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  benchmark::Initialize(&argc, argv);
  School school(8000);
  benchmark::RegisterBenchmark("Floor/8000", [&school](benchmark::State& st) { Floor(st, school); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ExportAllEntries/8000", [&school](benchmark::State& st) { Export(st, school); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ImportAllEntries/8000", [&school](benchmark::State& st) { Import(st, school); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
