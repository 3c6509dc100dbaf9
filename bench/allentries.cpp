// The export of all entries and its import back (every history cleared and
// rebuilt, one journal write) in the synthetic school of 8,000 students,
// 40 entries each, against the floor of reading both files and walking
// every entry once. Every fourth student keeps notes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "core/records/HistoryRow.h"
#include "core/records/NoteFiles.h"
#include "core/settings/StaffFile.h"
#include "data/HistoryEntry.h"
#include "maintenance/allentries/AllEntriesExport.h"
#include "maintenance/allentries/AllEntriesImport.h"
#include "platform/fs/TextFile.h"
#include "recordscreen/history/HistoryListing.h"

namespace kvt {
namespace {

using namespace maintenance;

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
    WriteNotes(st, ReadLines(st.fs, kExportFile));
    ExportAllEntries(st, kExportFile);
    std::printf("%zu lines exported, %zu notes\n", ReadLines(st.fs, kExportFile).size(), notes_);
  }
  ProgramState& s() { return school_.s(); }
  std::size_t Students() const { return school_.Students(); }

 private:
  // Every fourth student a note folder, a note for every third of its
  // entries (assignments aside: their exported text is not their key).
  void WriteNotes(ProgramState& st, const std::vector<std::string>& lines) {
    const std::string root = NotesRoot(st);
    st.fs.MkDir(root);
    std::string id;
    std::size_t student = 0, entry = 0;
    for (const std::string& line : lines) {
      const std::string lineId = line.substr(0, line.find(','));
      if (lineId != id) {
        id = lineId;
        entry = 0;
        if (++student % 4 == 0) st.fs.MkDir(root + id);
      }
      const std::size_t flag = line.find(",no,");
      if (student % 4 != 0 || flag == std::string::npos || flag < HistoryEntry::kWidth || entry++ % 3 != 0) continue;
      const std::string text = line.substr(flag - HistoryEntry::kWidth, HistoryEntry::kWidth);
      if (text[0] == EntryKind::DirectAssignmentEntry) continue;
      std::ofstream(st.fs.Resolve(root + id + "\\" + GridNoteKey(text) + ".txt")) << "note\r\n";
      ++notes_;
    }
  }


  synthetic::OpenedSchool school_;
  std::size_t notes_ = 0;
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
