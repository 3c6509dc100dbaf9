// A 10,000-line export imported into the synthetic school of 8,000
// students (phone numbers allowed to change), found by ID and found by
// name, beside the floor of the same school: both data files into memory
// and every history entry walked. Each run changes every phone, so every
// student found is written.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

#include "bench/BenchMain.h"
#include "bench/MedianReporter.h"
#include "bench/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"
#include "roster/import/ImportData.h"

namespace kvt {
namespace {

using namespace roster;

constexpr std::size_t kStudents = 8000;
constexpr std::size_t kLines = 10000;

// The export's lines for a run: ID or last and first name, then the phone.
std::string Export(ProgramState& s, bool byName, int run) {
  std::string bytes;
  for (std::size_t line = 0; line < kLines; ++line) {
    const StudentRecord r(s.core.studentFile.Read(static_cast<std::uint32_t>(line % kStudents + 1)));
    const std::string name = RTrim(r.Name());
    const std::size_t blank = name.find(' ');
    bytes += byName ? name.substr(0, blank) + "," + name.substr(blank + 1) : RTrim(r.StudentID());
    bytes += ",555-" + std::to_string(1000 + run % 2) + "\r\n";
  }
  return bytes;
}

void ImportRunOf(benchmark::State& st, synthetic::OpenedSchool& school, bool byName) {
  ImportRun run;
  for (const char c : std::string(byName ? "lfp" : "np")) run.plan.columns.push_back({c, c == 'p'});
  // Kept across the library's calls of the case, so each run changes every phone.
  static int turn = 0;
  for (auto _ : st) {
    st.PauseTiming();
    const ImportFile file = SplitImportFile(Export(school.s(), byName, ++turn));
    run.lines = &file.lines;
    st.ResumeTiming();
    const ImportOutcome out = ImportData(school.s(), run);
    if (out.updated != kStudents || !out.problems.empty())
      throw std::runtime_error("the import missed students: " + ImportReportText(out));
  }
  st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(kLines));
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  using synthetic::OpenedSchool;
  benchmark::Initialize(&argc, argv);
  OpenedSchool school(kStudents, 40);
  return RunAgainstFloor<OpenedSchool>(
      school, {{"Floor/8000", synthetic::WalkFloor<OpenedSchool>},
               {"ImportById/10000", [](benchmark::State& st, OpenedSchool& s) { ImportRunOf(st, s, false); },
                "ImportById/10000 into 8,000 students"},
               {"ImportByName/10000", [](benchmark::State& st, OpenedSchool& s) { ImportRunOf(st, s, true); },
                "ImportByName/10000 into 8,000 students"}});
}
